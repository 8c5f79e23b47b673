import QtQuick 2.7
import QtQuick.Layouts 1.3

// No model is identified yet: no pages.
StackLayout {
    id: content

    currentIndex: mainWindow.currentPage
}
