#pragma once

#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

// A screen reader running for as long as the object lives: the platform's
// accessibility switched on, as a client's arrival does. The controls build
// their accessible descriptions, and take an accessibility client's actions,
// only while a client is there.
class CAccessibilityClient
{
public:
    CAccessibilityClient() { setActive(true); }
    ~CAccessibilityClient() { setActive(false); }
    CAccessibilityClient(const CAccessibilityClient &) = delete;
    CAccessibilityClient &operator=(const CAccessibilityClient &) = delete;

private:
    static void setActive(bool active)
    {
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(active);
    }
};
