#pragma once

#include "carddata/weblinks/file_download.h"

#include <QString>

class COrvikRegistry;

// The start-up step for a "qvlt://" link: the template it names is fetched
// into the template folder after the user agreed (to overwrite a template of
// the same name, or to start the download), and the user is told whether it
// arrived. A link that is refused or fails leaves the folder as it was.
// Returns false only when the user declined, which ends the program.
bool DownloadLinkedTemplate(const QString& link, const QString& templateFolder,
                            const COrvikRegistry& registry, const DownloadLimits& limits = {});
