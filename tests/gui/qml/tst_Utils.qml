import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/JS/Utils.js" as JSUtils

TestCase {
    name: "Utils"

    function preset(server, port, type) {
        return { server: server, port: port, type: type }
    }

    function test_objCompare_data() {
        return [
            { tag: "same text", a: "SMSSRV", b: "SMSSRV", equal: true },
            { tag: "text and its prefix", a: "SMSSRV", b: "SMS", equal: false },
            { tag: "prefix and the text", a: "SMS", b: "SMSSRV", equal: false },
            { tag: "number and its text", a: 2, b: "2", equal: false },
            { tag: "text and its number", a: "2", b: 2, equal: false },
            { tag: "same number", a: 5, b: 5, equal: true },
            { tag: "other number", a: 5, b: 6, equal: false },
            { tag: "empty text and a number", a: "", b: 0, equal: false },
            { tag: "undefined and a number", a: undefined, b: 3, equal: false },
            { tag: "undefined and a text", a: undefined, b: "0", equal: false },
            { tag: "empty object and a number", a: {}, b: 3, equal: false },
            { tag: "number and an empty object", a: 3, b: {}, equal: false },
            { tag: "null and an object", a: null, b: {}, equal: false },
            { tag: "equal presets", a: preset("10.0.0.1", "21289", "BRX"), b: preset("10.0.0.1", "21289", "BRX"),
              equal: true },
            { tag: "port differs", a: preset("10.0.0.1", "21289", "BRX"), b: preset("10.0.0.1", "21529", "BRX"),
              equal: false },
            { tag: "type differs", a: preset("10.0.0.1", "1", "BRX"), b: preset("10.0.0.1", "1", "EGTS"),
              equal: false },
            { tag: "field missing", a: { server: "1", port: "1" }, b: preset("1", "1", "Off"), equal: false },
            { tag: "field extra", a: preset("1", "1", "Off"), b: { server: "1", port: "1" }, equal: false },
            { tag: "nested equal", a: { x: { y: "1" } }, b: { x: { y: "1" } }, equal: true },
            { tag: "nested differs", a: { x: { y: "1" } }, b: { x: { y: "2" } }, equal: false },
            { tag: "compare functions ignored", a: { v: "1", compare: function () { return 1 } },
              b: { v: "1", compare: function () { return 2 } }, equal: true },
            { tag: "function and a text", a: { f: function () { return 1 } }, b: { f: "1" }, equal: false },
        ]
    }

    function test_objCompare(data) {
        compare(JSUtils.objCompare(data.a, data.b), data.equal)
    }

    function test_findInModelsList_data() {
        var list = [
            { model: "A", value: "0" },
            { model: "B", value: "1" },
            { model: "B again", value: "1" },
            { model: "Preset", value: preset("h", "9999", "BRX") },
        ]
        return [
            { tag: "text", list: list, value: "0", index: 0 },
            { tag: "first of two", list: list, value: "1", index: 1 },
            { tag: "object", list: list, value: preset("h", "9999", "BRX"), index: 3 },
            { tag: "number is not its text", list: list, value: 0, index: -1 },
            { tag: "missing field", list: list, value: undefined, index: -1 },
            { tag: "empty text", list: list, value: "", index: -1 },
            { tag: "empty list", list: [], value: "0", index: -1 },
        ]
    }

    function test_findInModelsList(data) {
        compare(JSUtils.findInModelsList(data.list, data.value), data.index)
    }

    function test_getModels() {
        compare(JSUtils.getModels([{ model: "USB", value: 0 }, { model: "TCP", value: 1 }]), ["USB", "TCP"])
        compare(JSUtils.getModels([]), [])
    }

    function test_getFileUrl_data() {
        return [
            { tag: "windows drive", url: "file:///C:/data/a.brennix", path: "C:/data/a.brennix" },
            { tag: "windows lower-case drive", url: "file:///d:/x.BB1", path: "d:/x.BB1" },
            { tag: "windows blank", url: "file:///C:/My%20Files/x.BB1", path: "C:/My Files/x.BB1" },
            { tag: "linux keeps slash", url: "file:///home/u/a.brennix", path: "/home/u/a.brennix" },
            { tag: "linux hash", url: "file:///home/u/a%23b.brennix", path: "/home/u/a#b.brennix" },
            { tag: "linux cyrillic", url: "file:///tmp/%D0%BB%D0%BE%D0%B3.BB1", path: "/tmp/лог.BB1" },
            { tag: "linux percent", url: "file:///tmp/100%25.wln", path: "/tmp/100%.wln" },
            { tag: "malformed escape kept", url: "file:///tmp/a%zz.wln", path: "/tmp/a%zz.wln" },
            { tag: "plain path unchanged", url: "/tmp/a%23.wln", path: "/tmp/a%23.wln" },
            { tag: "url value", url: Qt.resolvedUrl("file:///var/x%20y.wln"), path: "/var/x y.wln" },
        ]
    }

    function test_getFileUrl(data) {
        compare(JSUtils.getFileUrl(data.url), data.path)
    }
}
