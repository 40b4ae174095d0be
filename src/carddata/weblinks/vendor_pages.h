#pragma once

#include <QUrl>

class COrvikRegistry;

// The vendor's pages, all on the site of the setting "VendorSite": the home
// page, the template page and the order page where a saved design is
// uploaded with the order. They are opened in the user's browser.
QUrl VendorHomePage(const COrvikRegistry& registry);
QUrl VendorTemplatePage(const COrvikRegistry& registry);
QUrl VendorOrderPage(const COrvikRegistry& registry);
