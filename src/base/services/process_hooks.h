// The process-wide hooks: where a library reaches what only a higher one or
// the running program provides (the interface's message boxes and dialogs,
// the object kinds that make outlines and pictures, ...). One object holds
// them all. The start-up installs it (app/startup/program_start.h), the
// interface replaces the members it serves for as long as its windows live,
// and tests replace it in a scope, whole or one member at a time.
//
// Reading is safe on any thread: a reader holds the object in force when it
// asked, which stays whole while it is in use, even when another thread
// installs a new one. Each hook says which thread may call it; "main thread"
// is the thread that runs the Qt application. Without a hook, each caller
// says what happens (the functions named beside it).
//
// The hooks of the document's band are declared here by name only, so that
// the one object can hold them; nothing in this band calls them.
#pragma once

#include "base/services/busy_indicator.h"
#include "base/services/event_failures.h"
#include "base/services/file_choice.h"
#include "base/services/status_texts.h"
#include "base/services/template_edit_mode.h"
#include "base/services/url_opener.h"
#include "base/services/user_messages.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class CDrawingObject;
class CImage;
class COrvikDoc;
class PropertyPanels;

// The outline shape of a text object, or none when it yields no outline
// (model/document/object_outline.h).
using OutlineMaker = std::function<std::unique_ptr<CDrawingObject>(CDrawingObject& text)>;
// Brings the card's field-dependent objects up to date
// (model/document/field_dependents.h).
using FieldDependentsRefresher = std::function<void(COrvikDoc& card)>;
// The complete edit tool of a card (model/document/edit_item.h).
using EditToolFactory = std::function<std::unique_ptr<CDrawingObject>(COrvikDoc& card)>;
// An empty picture of a type name (model/document/image_factory.h).
using ImageMaker = std::function<std::unique_ptr<CImage>(const QString& typeName)>;
// The PNG bytes of a card's template thumbnail
// (model/design_format/template_thumbnail.h).
using ThumbnailPainter = std::function<QByteArray(const COrvikDoc& card)>;
// The contact card of a card's fields (objects/kinds/qr_content.h).
using VCardMaker = std::function<QString(const COrvikDoc& card)>;

struct ProcessHooks {
    // Main thread only: they reach the interface.
    UserMessageHandler userMessage;           // ShowUserMessage
    UserQuestionHandler userQuestion;         // AskUserYesNo
    StatusTextHandler statusText;             // ShowStatusText
    BusyHandler busy;                         // BusyScope
    FileChooser fileChooser;                  // ChooseFile
    UrlOpener urlOpener;                      // OpenUrl
    EventFailureHandler eventFailure;         // the application's event loop
    TemplateEditModeHandler templateEditMode; // SetTemplateEditMode
    PropertyPanels* propertyPanels = nullptr; // OpenPropertyPanel, ClosePropertyPanel
    // Any thread, each on cards and objects that the calling thread owns:
    // they make or change objects and pictures and touch no widget.
    OutlineMaker outlineMaker;               // MakeOutline
    FieldDependentsRefresher fieldRefresher; // RefreshFieldDependents
    EditToolFactory editTool;                // MakeEditTool
    ImageMaker imageMaker;                   // MakeImage
    ThumbnailPainter thumbnailPainter;       // WriteThumbnail
    VCardMaker vCardMaker;                   // MakeVCard
};

// The hooks in force (all empty before any are installed).
std::shared_ptr<const ProcessHooks> CurrentHooks();
// Makes `hooks` the hooks in force and returns those it replaces.
std::shared_ptr<const ProcessHooks> InstallHooks(std::shared_ptr<const ProcessHooks> hooks);
// Installs a copy of the hooks in force changed by `change`, in one step
// with respect to other installers.
void ChangeHooks(const std::function<void(ProcessHooks& hooks)>& change);

// Replaces one hook in the hooks in force and returns the one it replaces.
template <typename Hook>
Hook ReplaceHook(Hook ProcessHooks::*member, std::type_identity_t<Hook> hook) {
    ChangeHooks([&](ProcessHooks& hooks) { hook = std::exchange(hooks.*member, std::move(hook)); });
    return hook;
}

// Replaces one hook for as long as it lives and puts back the one it
// replaced when it goes, also when an exception passes; the other hooks stay
// as they are then, so that scopes of different hooks may end in any order.
template <typename Hook> class ScopedHook {
public:
    ScopedHook(Hook ProcessHooks::*member, std::type_identity_t<Hook> hook)
        : member_(member), previous_(ReplaceHook(member, std::move(hook))) {}
    ~ScopedHook() { ReplaceHook(member_, std::move(previous_)); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Hook ProcessHooks::*member_;
    Hook previous_;
};

// Installs a whole set of hooks for as long as it lives and puts back the set
// it replaced when it goes, also when an exception passes, with whatever was
// replaced in the meantime. Such scopes end in the order opposite to their
// start.
class ScopedHooks {
public:
    // A copy of the hooks in force.
    ScopedHooks();
    explicit ScopedHooks(ProcessHooks hooks);
    ~ScopedHooks();
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

private:
    std::shared_ptr<const ProcessHooks> previous_;
};
