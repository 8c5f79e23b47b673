import QtQuick 2.7
import QtTest 1.2
import "qrc:/QML/Gui/Qml/Components"

// The wheel over a page place: a steady step per notch to the scrolling area
// under the pointer that can still move, and to nothing below.
Item {
    id: scene
    width: 400
    height: 400

    Item {
        id: mainWindow
        property var reports: []
        function commandParamsChanged(name) {
            reports.push(name)
        }
    }

    FontLoader {
        id: localFont
    }

    // A page place as PageBase lays it out: a header strip, the page's
    // scrolling area, a margin beside it, and the scroller over all of it.
    // The area holds a box (as a console's output) which holds a list (as a
    // device list), each able to scroll; below them rows that would take the
    // wheel for themselves.
    Component {
        id: placeComponent
        Item {
            property alias outer: outer
            property alias inner: inner
            property alias innermost: innermost
            property alias beneath: beneath
            property alias spin: spin
            property alias scroller: scroller

            width: 400
            height: 400

            Rectangle {
                width: parent.width
                height: 40
                color: "grey"
            }

            Flickable {
                id: outer
                x: 20
                y: 50
                width: 300
                height: 300
                contentWidth: width
                contentHeight: 1200
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                // Takes every turn it is offered, as a control with a wheel
                // of its own would.
                MouseArea {
                    id: beneath
                    property int turns: 0
                    width: 300
                    height: 60
                    onWheel: {
                        ++turns
                        wheel.accepted = true
                    }
                }

                SpinBoxCustom {
                    id: spin
                    objectName: "SSPR"
                    x: 10
                    y: 70
                    minimumValue: 0
                    maximumValue: 10
                    value: 5
                }

                // Wider than it shows as well: a sideways turn could move it.
                Flickable {
                    id: inner
                    y: 120
                    width: 250
                    height: 150
                    contentWidth: 400
                    contentHeight: 200
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    Flickable {
                        id: innermost
                        y: 20
                        width: 120
                        height: 100
                        contentWidth: width
                        contentHeight: 300
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                    }
                }
            }

            WheelScroller {
                id: scroller
                anchors.fill: parent
                area: outer
            }
        }
    }

    // A list whose scrolling starts above 0: a header makes its origin
    // negative, and margins add to both ends.
    Component {
        id: listComponent
        Item {
            property alias view: view
            property alias scroller: scroller

            width: 300
            height: 300

            ListView {
                id: view
                width: 200
                height: 200
                topMargin: 10
                bottomMargin: 20
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: 20
                header: Item { width: 200; height: 40 }
                delegate: Item { width: 200; height: 30 }
            }

            WheelScroller {
                id: scroller
                anchors.fill: parent
                area: view
            }
        }
    }

    TestCase {
        name: "WheelScroller"
        when: windowShown

        function init() {
            mainWindow.reports = []
        }

        // Where the pointer is turned, in the place: over the list inside
        // the box, over the box beside the list, over the page area below
        // the box, over the header above the area, over the margin beside
        // it. The points over the box and the list stay on them for every
        // start the rows use.
        function pointOver(place, over) {
            if (over === "innermost")
                return place.innermost.mapToItem(place, 60, 40)
            if (over === "inner")
                return place.inner.mapToItem(place, 200, 75)
            if (over === "outer")
                return place.outer.mapToItem(place, 150, 290)
            if (over === "header")
                return Qt.point(170, 20)
            if (over === "margin")
                return Qt.point(360, 200)
            if (over === "beneath")
                return place.beneath.mapToItem(place, 150, 30)
            if (over === "spin")
                return place.spin.mapToItem(place, place.spin.width / 2, place.spin.height / 2)
            fail("no place called " + over)
        }

        function turn(place, over, turns) {
            for (var i = 0; i < turns.length; ++i) {
                var at = pointOver(place, over)
                mouseWheel(place, at.x, at.y, turns[i][0], turns[i][1])
            }
        }

        function settled(place) {
            tryVerify(function () {
                return !place.outer.moving && !place.inner.moving && !place.innermost.moving
            })
        }

        function test_notchStepFollowsTheDesktop() {
            var place = createTemporaryObject(placeComponent, scene)
            compare(Qt.styleHints.wheelScrollLines, 3)
            compare(place.scroller.notchStep, 60)
        }

        // Each turn is [x, y] in eighths of a degree, up for more than 0; a
        // start and an end are [page, box, list] offsets. The page goes to
        // 900, the box to 50, the list to 200.
        function test_turnMovesTheAreaUnderThePointer_data() {
            return [
                { tag: "a notch down", over: "outer", start: [0, 0, 0], turns: [[0, -120]], end: [60, 0, 0] },
                { tag: "a notch up", over: "outer", start: [200, 0, 0], turns: [[0, 120]], end: [140, 0, 0] },
                { tag: "half a notch", over: "outer", start: [0, 0, 0], turns: [[0, -60]], end: [30, 0, 0] },
                { tag: "an eighth of a notch", over: "outer", start: [0, 0, 0], turns: [[0, -15]], end: [7.5, 0, 0] },
                { tag: "two notches in one event", over: "outer", start: [0, 0, 0], turns: [[0, -240]],
                  end: [120, 0, 0] },
                // A flickable left to itself throws the page further with
                // every quick notch.
                { tag: "three quick notches", over: "outer", start: [0, 0, 0],
                  turns: [[0, -120], [0, -120], [0, -120]], end: [180, 0, 0] },
                { tag: "a notch down, one up", over: "outer", start: [0, 0, 0], turns: [[0, -120], [0, 120]],
                  end: [0, 0, 0] },
                { tag: "short of the end", over: "outer", start: [870, 0, 0], turns: [[0, -120]], end: [900, 0, 0] },
                { tag: "short of the top", over: "outer", start: [20, 0, 0], turns: [[0, 120]], end: [0, 0, 0] },
                { tag: "at the top, a notch up", over: "outer", start: [0, 0, 0], turns: [[0, 120]], end: [0, 0, 0] },
                { tag: "at the end, a notch down", over: "outer", start: [900, 0, 0], turns: [[0, -120]],
                  end: [900, 0, 0] },
                { tag: "sideways", over: "outer", start: [100, 0, 0], turns: [[120, 0], [-120, 0]],
                  end: [100, 0, 0] },
                { tag: "over the header", over: "header", start: [0, 0, 0], turns: [[0, -120]], end: [60, 0, 0] },
                { tag: "over the margin", over: "margin", start: [100, 0, 0], turns: [[0, 120]], end: [40, 0, 0] },
                { tag: "over the box, the box first", over: "inner", start: [0, 0, 0], turns: [[0, -60]],
                  end: [0, 30, 0] },
                { tag: "over the box short of its end", over: "inner", start: [0, 20, 0], turns: [[0, -120]],
                  end: [0, 50, 0] },
                { tag: "over the box at its end, the page", over: "inner", start: [0, 50, 0], turns: [[0, -120]],
                  end: [60, 50, 0] },
                { tag: "over the box at its top, the page up", over: "inner", start: [100, 0, 0],
                  turns: [[0, 120]], end: [40, 0, 0] },
                { tag: "over the box, down to its end then on", over: "inner", start: [0, 0, 0],
                  turns: [[0, -120], [0, -120]], end: [60, 50, 0] },
                { tag: "over the box sideways", over: "inner", start: [0, 20, 0], turns: [[-120, 0]],
                  end: [0, 20, 0] },
                { tag: "over the list, the list first", over: "innermost", start: [0, 0, 0], turns: [[0, -120]],
                  end: [0, 0, 60] },
                { tag: "over the list short of its end", over: "innermost", start: [0, 0, 180], turns: [[0, -120]],
                  end: [0, 0, 200] },
                { tag: "over the list at its end, the box", over: "innermost", start: [0, 0, 200],
                  turns: [[0, -120]], end: [0, 50, 200] },
                { tag: "over the list, list and box at their ends, the page", over: "innermost",
                  start: [0, 50, 200], turns: [[0, -120]], end: [60, 50, 200] },
                { tag: "over the list at its top, the box up", over: "innermost", start: [0, 50, 0],
                  turns: [[0, 120]], end: [0, 0, 0] },
                { tag: "over the list, all at the top, a notch up", over: "innermost", start: [0, 0, 0],
                  turns: [[0, 120]], end: [0, 0, 0] },
            ]
        }

        function test_turnMovesTheAreaUnderThePointer(data) {
            var place = createTemporaryObject(placeComponent, scene)
            place.outer.contentY = data.start[0]
            place.inner.contentY = data.start[1]
            place.innermost.contentY = data.start[2]
            turn(place, data.over, data.turns)
            // Where the turns leave the areas, without waiting for them: a
            // step is taken at once, and nothing runs on after it.
            compare(place.outer.contentY, data.end[0])
            compare(place.inner.contentY, data.end[1])
            compare(place.innermost.contentY, data.end[2])
            verify(!place.outer.flicking && !place.inner.flicking && !place.innermost.flicking)
            settled(place)
            waitForRendering(place)
            compare(place.outer.contentY, data.end[0])
            compare(place.inner.contentY, data.end[1])
            compare(place.innermost.contentY, data.end[2])
            compare(place.inner.contentX, 0)
            compare(place.beneath.turns, 0)
            compare(mainWindow.reports, [])
        }

        // What lies under the scroller never sees a turn, whether the area
        // moves or has nowhere to go.
        function test_nothingBelowGetsTheWheel_data() {
            return [
                { tag: "over a wheel taker, a notch down", over: "beneath", start: 0, turns: [[0, -120]], end: 60 },
                { tag: "over a wheel taker at the top, a notch up", over: "beneath", start: 0, turns: [[0, 120]],
                  end: 0 },
                { tag: "over a wheel taker, sideways", over: "beneath", start: 0, turns: [[120, 0]], end: 0 },
                { tag: "over a spin box, a notch down", over: "spin", start: 0, turns: [[0, -120]], end: 60 },
                { tag: "over a spin box at the top, notches up", over: "spin", start: 0,
                  turns: [[0, 120], [0, 120]], end: 0 },
                { tag: "over a spin box, half notches", over: "spin", start: 30, turns: [[0, 60], [0, 60]], end: 0 },
            ]
        }

        function test_nothingBelowGetsTheWheel(data) {
            var place = createTemporaryObject(placeComponent, scene)
            place.outer.contentY = data.start
            turn(place, data.over, data.turns)
            settled(place)
            compare(place.outer.contentY, data.end)
            compare(place.beneath.turns, 0)
            compare(place.spin.value, 5)
            compare(mainWindow.reports, [])
        }

        // The wheel keeps within the list's own bounds, which its header
        // and margins set: Qt's view, pushed past an end and let go, comes
        // back to the same place the turns stop at.
        function boundOf(view, beyond) {
            view.contentY = beyond
            view.returnToBounds()
            tryVerify(function () { return !view.moving })
            return view.contentY
        }

        function test_listBoundsKept_data() {
            return [
                { tag: "up to the header and the top margin", from: "top", offset: 50, turns: [[0, 120]],
                  moved: -50 },
                { tag: "down to the bottom margin", from: "end", offset: -25, turns: [[0, -120]], moved: 25 },
                { tag: "at the top", from: "top", offset: 0, turns: [[0, 120]], moved: 0 },
                { tag: "at the end", from: "end", offset: 0, turns: [[0, -120]], moved: 0 },
                { tag: "a notch down from the top", from: "top", offset: 0, turns: [[0, -120]], moved: 60 },
                { tag: "a notch up from the end", from: "end", offset: 0, turns: [[0, 120]], moved: -60 },
            ]
        }

        function test_listBoundsKept(data) {
            var place = createTemporaryObject(listComponent, scene)
            var view = place.view
            var top = boundOf(view, -1000)
            var end = boundOf(view, 2000)
            // The fixture is what the rows are about: an origin above 0 and
            // margins on both ends.
            verify(view.originY < 0, "origin " + view.originY)
            compare(top, -40 - 10)
            compare(end, 20 * 30 + 20 - 200)

            var start = (data.from === "top" ? top : end) + data.offset
            view.contentY = start
            for (var i = 0; i < data.turns.length; ++i)
                mouseWheel(place, 100, 100, data.turns[i][0], data.turns[i][1])
            tryVerify(function () { return !view.moving })
            compare(view.contentY, start + data.moved)
            verify(view.contentY >= top && view.contentY <= end)
        }

        // A touchpad tells its stroke in pixels, and the page follows them
        // exactly. TestCase's mouseWheel sends angles only (Qt 5.15), so
        // the rows hand the scroller's reading of an event a stand-in for
        // one; the window tests stroke a real touchpad.
        function test_touchpadMovesByItsPixels_data() {
            return [
                { tag: "pixels down", pixels: [0, -37], angle: [0, -120], moved: 37 },
                { tag: "pixels up", pixels: [0, 5], angle: [0, 15], moved: -5 },
                { tag: "diagonal", pixels: [-12, -9], angle: [-120, -90], moved: 9 },
                { tag: "sideways", pixels: [-30, 0], angle: [-120, 0], moved: 0 },
                { tag: "a wheel, no pixels", pixels: [0, 0], angle: [0, -120], moved: 60 },
                { tag: "a fine wheel, no pixels", pixels: [0, 0], angle: [0, 40], moved: -20 },
            ]
        }

        function test_touchpadMovesByItsPixels(data) {
            var place = createTemporaryObject(placeComponent, scene)
            var event = {
                pixelDelta: Qt.point(data.pixels[0], data.pixels[1]),
                angleDelta: Qt.point(data.angle[0], data.angle[1]),
            }
            var moved = place.scroller.travelOf(event)
            compare(moved, data.moved)
            place.outer.contentY = 100
            compare(place.scroller.scrollBy(place.outer, moved), moved !== 0)
            compare(place.outer.contentY, 100 + moved)
            verify(!place.outer.flicking)
        }
    }
}
