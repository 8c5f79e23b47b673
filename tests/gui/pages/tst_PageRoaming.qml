import QtQuick 2.7

// The roaming page: the permission of the connected model, three places the
// page always sends empty, and four intervals within their ranges.
PageTestCase {
    id: test

    name: "PageRoaming"
    page: "PageRoaming"

    readonly property string factory: "0,,,,1,60,600,1"

    rows: [
        { tag: "type 3 factory", type: 3, command: "SRMN", params: factory, get: factory,
          reports: { "SRMN": factory } },
        { tag: "type 4 factory", type: 4, command: "SRMN", params: factory, get: factory,
          reports: { "SRMN": factory } },
        { tag: "type 4 answer's middle dropped", type: 4, command: "SRMN", params: "1,2,3,4,5,60,600,1",
          get: "1,,,,5,60,600,1", reports: { "SRMN": "1,,,,5,60,600,1" } },
        { tag: "type 5 keeps the permission read", type: 5, command: "SRMN", params: "2,,,,5,60,600,1",
          get: "2,,,,5,60,600,1", reports: { "SRMN": "2,,,,5,60,600,1" } },
        { tag: "type 5 interval edit sends the permission", type: 5, before: [["SRMN", "2,,,,5,60,600,1"]],
          command: "SRMN", params: "2,,,,9,60,600,1", get: "2,,,,9,60,600,1", reports: { "SRMN": "2,,,,9,60,600,1" } },
        { tag: "type 5 short list keeps the intervals", type: 5, before: [["SRMN", "2,,,,5,60,600,1"]],
          command: "SRMN", params: ["3"], get: "3,,,,5,60,600,1" },

        { tag: "type 3 permission alone", type: 3, before: [["SRMN", factory]], command: "SRMN",
          params: "3,,,,1,60,600,1", get: "3,,,,1,60,600,1", reports: { "SRMN": "3,,,,1,60,600,1" } },
        { tag: "type 4 permission alone", type: 4, before: [["SRMN", factory]], command: "SRMN",
          params: "1,,,,1,60,600,1", get: "1,,,,1,60,600,1" },
        { tag: "parameter 4 alone", type: 3, before: [["SRMN", factory]], command: "SRMN",
          params: "0,,,,65535,60,600,1", get: "0,,,,65535,60,600,1" },
        { tag: "parameter 5 alone", type: 4, before: [["SRMN", factory]], command: "SRMN",
          params: "0,,,,1,10,600,1", get: "0,,,,1,10,600,1" },
        { tag: "parameter 6 alone", type: 3, before: [["SRMN", factory]], command: "SRMN",
          params: "0,,,,1,60,15,1", get: "0,,,,1,60,15,1" },
        { tag: "parameter 7 alone", type: 4, before: [["SRMN", factory]], command: "SRMN",
          params: "0,,,,1,60,600,0", get: "0,,,,1,60,600,0" },

        { tag: "type 4 permission no entry stands for", type: 4, command: "SRMN", params: "3,,,,1,60,600,1",
          get: "3,,,,1,60,600,1", reports: { "SRMN": "3,,,,1,60,600,1" } },
        { tag: "intervals outside their ranges", type: 3, before: [["SRMN", factory]], command: "SRMN",
          params: "0,,,,0,9,14,17281", get: "0,,,,1,10,15,17280", reports: { "SRMN": "0,,,,1,10,15,17280" } }
    ]

    function permissionBoxes() {
        var found = []
        runner.find("SRMN", runner.page, function (item) {
            if (item.modelsList !== undefined && item.label !== undefined && runner.isShown(item))
                found.push(item)
            return false
        })
        return found
    }

    function test_permissionOfTheModel_data() {
        return [
            { tag: "type 3", type: 3, value: "1", shown: ["Разрешен на SIM-1"] },
            { tag: "type 4", type: 4, value: "1", shown: ["Разрешен"] },
            { tag: "type 5", type: 5, value: "1", shown: [] }
        ]
    }

    function test_permissionOfTheModel(data) {
        runner.load(page, data.type)
        runner.set("SRMN", data.value + ",,,,1,60,600,1")
        var shown = permissionBoxes().map(function (box) { return box.modelsList[box.currentIndex].model })
        compare(shown, data.shown)
    }
}
