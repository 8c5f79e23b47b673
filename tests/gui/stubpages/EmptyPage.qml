import QtQuick 2.7

// Any other page of a model: present, but nothing the bridge addresses.
Item {
}
