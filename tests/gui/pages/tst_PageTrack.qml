import QtQuick 2.7

// The track page: intervals and thresholds within their ranges, the event
// masks read in hexadecimal and sent as decimal, and the event boxes shown
// for the models that have them.
PageTestCase {
    id: test

    name: "PageTrack"
    page: "PageTrack"

    readonly property string factory: "1,60,60,600,300,10,15,75,1000,0,0"

    // Every parameter of the factory value changed alone, on each model.
    function eachParameterAlone() {
        var changed = ["600", "3600", "3599", "7200", "1", "180", "300", "1", "65535", "3", "1"]
        var result = []
        for (var i = 0; i < changed.length; ++i) {
            var params = factory.split(",")
            params[i] = changed[i]
            result.push({ tag: "SMTD parameter " + i + " alone", type: 3 + i % 3, before: [["SMTD", factory]],
                          command: "SMTD", params: params.join(","), get: params.join(","),
                          reports: { "SMTD": params.join(",") } })
        }
        return result
    }

    rows: [
        { tag: "type 3 factory SMTD", type: 3, command: "SMTD", params: factory, get: factory,
          reports: { "SMTD": factory }, unreported: ["OVSP"] },
        { tag: "type 4 factory SMTD", type: 4, command: "SMTD", params: factory, get: factory,
          reports: { "SMTD": factory } },
        { tag: "type 3 factory OVSP", type: 3, command: "OVSP", params: "100,0", get: "100,0",
          reports: { "OVSP": "100,0" }, unreported: ["SMTD"] },
        { tag: "type 4 factory OVSP", type: 4, command: "OVSP", params: "100,0", get: "100,0" },
        { tag: "OVSP second alone", type: 5, before: [["OVSP", "100,0"]], command: "OVSP", params: "100,95",
          get: "100,95" },
        { tag: "OVSP above its range", type: 4, command: "OVSP", params: "301,1000", get: "300,300",
          reports: { "OVSP": "300,300" } },

        { tag: "inputs 1 and 3, start/stop", type: 3, command: "SMTD", params: "1,60,60,600,300,10,15,75,1000,5,1",
          get: "1,60,60,600,300,10,15,75,1000,5,1" },
        { tag: "no input, start/stop", type: 4, before: [["SMTD", "1,60,60,600,300,10,15,75,1000,7,0"]],
          command: "SMTD", params: "1,60,60,600,300,10,15,75,1000,0,1", get: "1,60,60,600,300,10,15,75,1000,0,1" },
        { tag: "mask read as hexadecimal", type: 3, command: "SMTD", params: "1,60,60,600,300,10,15,75,1000,10,0",
          get: "1,60,60,600,300,10,15,75,1000,0,0" },
        { tag: "bits without a box dropped", type: 3, command: "SMTD", params: "1,60,60,600,300,10,15,75,1000,F,3",
          get: "1,60,60,600,300,10,15,75,1000,7,1" },
        { tag: "hidden third input kept on type 4", type: 4, command: "SMTD",
          params: "1,60,60,600,300,10,15,75,1000,4,0", get: "1,60,60,600,300,10,15,75,1000,4,0" },
        { tag: "events kept on type 5", type: 5, command: "SMTD", params: "1,60,60,600,300,10,15,75,1000,3,1",
          get: "1,60,60,600,300,10,15,75,1000,3,1" },
        { tag: "mask that is not a number clears its group", type: 4,
          before: [["SMTD", "1,60,60,600,300,10,15,75,1000,7,1"]], command: "SMTD",
          params: "1,60,60,600,300,10,15,75,1000,zz,1", get: "1,60,60,600,300,10,15,75,1000,0,1" },
        { tag: "mask with a number in front clears its group too", type: 3,
          before: [["SMTD", "1,60,60,600,300,10,15,75,1000,7,1"]], command: "SMTD",
          params: "1,60,60,600,300,10,15,75,1000,5,1x", get: "1,60,60,600,300,10,15,75,1000,5,0" },
        { tag: "below the ranges", type: 4, before: [["SMTD", factory]], command: "SMTD", params: "0,0,0,0,0,0,0,0,9,0,0",
          get: "1,1,1,1,1,1,1,1,10,0,0", reports: { "SMTD": "1,1,1,1,1,1,1,1,10,0,0" } },
        { tag: "short list keeps the rest", type: 3, before: [["SMTD", "1,60,60,600,300,10,15,75,1000,5,1"]],
          command: "SMTD", params: "30,120", get: "30,120,60,600,300,10,15,75,1000,5,1" }
    ].concat(eachParameterAlone())

    function box(text) {
        return runner.find("SMTD", runner.page, function (item) {
            return item.checked !== undefined && item.text === text
        })
    }

    function test_eventBoxesByModel_data() {
        return [
            { tag: "type 3", type: 3, subType: 0, names: ["Вход 1", "Вход 2", "Вход 3"], shown: [true, true, true] },
            { tag: "type 4", type: 4, subType: 0, names: ["DIN", "1Wire", "Вход 3"], shown: [true, true, false] },
            { tag: "type 4.1", type: 4, subType: 1, names: ["Вход 1", "Вход 2", "1Wire"], shown: [true, true, false] },
            { tag: "type 5", type: 5, subType: 0, names: ["Вход 1", "Вход 2", "Вход 3"], shown: [false, false, false] }
        ]
    }

    function test_eventBoxesByModel(data) {
        runner.load(page, data.type, data.subType)
        for (var i = 0; i < data.names.length; ++i) {
            var input = box(data.names[i])
            verify(input, data.names[i])
            compare(runner.isShown(input), data.shown[i], data.names[i])
        }
        compare(runner.isShown(box("Остановка или начало движения")), data.type !== 5)
        var title = runner.find("", runner.page, function (item) {
            return typeof item.text === "string" && item.text.indexOf("внеочередного") >= 0
        })
        verify(title)
        compare(runner.isShown(title), data.type !== 5)
    }

    // A click ticks one bit of its own mask.
    function test_clickAddsItsBit_data() {
        return [
            { tag: "second input", name: "Вход 2", get: "1,60,60,600,300,10,15,75,1000,3,0" },
            { tag: "start/stop", name: "Остановка или начало движения", get: "1,60,60,600,300,10,15,75,1000,1,1" }
        ]
    }

    function test_clickAddsItsBit(data) {
        runner.load(page, 3)
        runner.set("SMTD", "1,60,60,600,300,10,15,75,1000,1,0")
        runner.clearRecords()
        var target = box(data.name)
        // The page scrolls; the click must land on the box itself.
        var flick = runner.page.flickable
        flick.contentY = Math.min(target.mapToItem(flick.contentItem, 0, 0).y,
                                  flick.contentHeight - flick.height)
        mouseClick(target)
        compare(runner.get("SMTD"), data.get)
        compare(runner.lastReport("SMTD"), data.get)
    }
}
