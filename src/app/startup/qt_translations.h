#pragma once

// The interface is Chinese whatever the system's locale says, so Qt's own
// texts (the buttons of message boxes, the file, font and print dialogs, the
// print preview, Qt's messages on the command line) are Chinese too: Qt's
// Simplified Chinese catalogue from Qt's translations folder is installed
// on the running application. False when it is missing; Qt then
// shows its texts in English.
bool InstallQtTranslations();
