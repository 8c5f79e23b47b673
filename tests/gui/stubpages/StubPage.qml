import QtQuick 2.7

// A page that writes down every call it receives from the bridge, one JSON
// text per call: the function's name followed by its arguments, so the test
// sees both their order and their types.
Item {
    property var calls: []

    function record(entry) {
        calls = calls.concat([JSON.stringify(entry)])
    }

    // A list from the bridge as a plain array of its elements (a text handed
    // over in place of a list would come out as its characters).
    function list(values) {
        return Array.prototype.slice.call(values)
    }
}
