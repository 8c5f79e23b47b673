import QtQuick 2.7

// The operating-mode page: parking detection and battery operation come
// back in the tracker's order, whatever the page shows for the mode.
PageTestCase {
    id: test

    name: "PageWorkMode"
    page: "PageWorkMode"

    readonly property string factoryBpwr: "3,6,12,1,3"

    rows: [
        { tag: "type 3 factory SSLP", type: 3, command: "SSLP", params: "0,1,40,60", get: "0,1,40,60",
          reports: { "SSLP": "0,1,40,60" }, unreported: ["BPWR"] },
        { tag: "type 4 factory SSLP, trailing field dropped", type: 4, command: "SSLP", params: "0,1,40,60,",
          get: "0,1,40,60", reports: { "SSLP": "0,1,40,60" } },
        { tag: "type 3 factory BPWR", type: 3, command: "BPWR", params: factoryBpwr, get: factoryBpwr,
          reports: { "BPWR": factoryBpwr }, unreported: ["SSLP"] },
        { tag: "type 4 factory BPWR", type: 4, command: "BPWR", params: factoryBpwr, get: factoryBpwr,
          reports: { "BPWR": factoryBpwr } },

        { tag: "SSLP ignition alone", type: 3, before: [["SSLP", "0,1,40,60"]], command: "SSLP",
          params: "3,1,40,60", get: "3,1,40,60", reports: { "SSLP": "3,1,40,60" } },
        { tag: "SSLP accelerometer alone", type: 4, before: [["SSLP", "0,1,40,60"]], command: "SSLP",
          params: "0,0,40,60", get: "0,0,40,60" },
        { tag: "SSLP threshold alone", type: 4, before: [["SSLP", "0,1,40,60"]], command: "SSLP",
          params: "0,1,55,60", get: "0,1,55,60" },
        { tag: "SSLP parking time alone", type: 3, before: [["SSLP", "0,1,40,60"]], command: "SSLP",
          params: "0,1,40,300", get: "0,1,40,300" },
        { tag: "BPWR wake-up alone", type: 4, before: [["BPWR", factoryBpwr]], command: "BPWR",
          params: "4,6,12,1,3", get: "4,6,12,1,3", reports: { "BPWR": "4,6,12,1,3" } },
        { tag: "BPWR work interval alone", type: 3, before: [["BPWR", factoryBpwr]], command: "BPWR",
          params: "3,7,12,1,3", get: "3,7,12,1,3" },
        { tag: "BPWR low-battery wake-up alone", type: 4, before: [["BPWR", factoryBpwr]], command: "BPWR",
          params: "3,6,13,1,3", get: "3,6,13,1,3" },
        { tag: "BPWR mode alone", type: 3, before: [["BPWR", factoryBpwr]], command: "BPWR",
          params: "3,6,12,2,3", get: "3,6,12,2,3", reports: { "BPWR": "3,6,12,2,3" } },
        { tag: "BPWR tilt angle alone", type: 5, before: [["BPWR", factoryBpwr]], command: "BPWR",
          params: "3,6,12,1,45", get: "3,6,12,1,45" },

        { tag: "BPWR mode 0 still sends all five", type: 4, command: "BPWR", params: "3,6,12,0,3",
          get: "3,6,12,0,3", reports: { "BPWR": "3,6,12,0,3" } },
        { tag: "SSLP ignition no entry stands for", type: 4, command: "SSLP", params: "7,1,40,60",
          get: "7,1,40,60", reports: { "SSLP": "7,1,40,60" } },
        { tag: "BPWR mode no entry stands for", type: 3, command: "BPWR", params: "3,6,12,9,3", get: "3,6,12,9,3" },
        { tag: "type 5 parameters as read", type: 5, command: "SSLP", params: "0,0,40,60", get: "0,0,40,60" },
        { tag: "BPWR short list keeps the rest", type: 4, before: [["BPWR", factoryBpwr]], command: "BPWR",
          params: "8,9", get: "8,9,12,1,3" }
    ]

    function spin(label) {
        return runner.find("BPWR", runner.page, function (item) {
            return typeof item.label === "string" && item.label.indexOf(label) === 0
        })
    }

    // Parameters 0, 1 and 4 show for the modes that use them; parameter 2
    // always.
    function test_batteryBoxesFollowTheMode_data() {
        return [
            { tag: "active", mode: "0", shown: [false, false, true, false] },
            { tag: "saving", mode: "1", shown: [true, false, true, false] },
            { tag: "motion", mode: "2", shown: [true, true, true, false] },
            { tag: "motion and tilt", mode: "3", shown: [true, true, true, true] }
        ]
    }

    function test_batteryBoxesFollowTheMode(data) {
        runner.load(page, 4)
        runner.set("BPWR", "3,6,12," + data.mode + ",3")
        var labels = ["Периодичность пробуждения при питании\nот", "Интервал работы трекера",
                      "Периодичность пробуждения при питании от внутренней АКБ\n", "Изменение угла"]
        for (var i = 0; i < labels.length; ++i) {
            var box = spin(labels[i])
            verify(box, labels[i])
            compare(runner.isShown(box), data.shown[i], labels[i])
        }
        compare(runner.get("BPWR"), "3,6,12," + data.mode + ",3")
    }

    function optionsOf(label) {
        var box = runner.find("SSLP", runner.page, function (item) {
            return item.modelsList !== undefined && typeof item.label === "string" && item.label.indexOf(label) === 0
        })
        verify(box, label)
        return box.modelsList.map(function (entry) { return entry.value })
    }

    function test_parkingOptionsByModel_data() {
        return [
            { tag: "type 3", type: 3, ignition: ["0", "1", "2", "3"], accelerometer: ["0", "1"] },
            { tag: "type 4", type: 4, ignition: ["0", "1", "2", "3"], accelerometer: ["0", "1"] },
            { tag: "type 5", type: 5, ignition: [], accelerometer: ["1"] }
        ]
    }

    function test_parkingOptionsByModel(data) {
        runner.load(page, data.type)
        compare(optionsOf("Использование датчика зажигания"), data.ignition)
        compare(optionsOf("Использование акселерометра"), data.accelerometer)
    }
}
