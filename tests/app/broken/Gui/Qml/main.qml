import QtQuick 2.7

// A window that cannot load: the start-up must fail cleanly.
Item {
    width: undefinedProperty +
}
