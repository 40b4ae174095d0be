// Points the vendor's site and the download scheme at what a test needs for
// as long as it lives, then removes both settings again.
#pragma once

#include "base/services/registry.h"

class VendorSettings {
public:
    VendorSettings(const QString& site, const QString& scheme) {
        registry.SetVendorSite(site);
        registry.SetTemplateDownloadScheme(scheme);
    }
    ~VendorSettings() {
        registry.Remove(QStringLiteral("VendorSite"));
        registry.Remove(QStringLiteral("TemplateDownloadScheme"));
    }
    VendorSettings(const VendorSettings&) = delete;
    VendorSettings& operator=(const VendorSettings&) = delete;

    COrvikRegistry registry;
};
