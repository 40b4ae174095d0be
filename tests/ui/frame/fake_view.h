// A design view for the frame tests: it takes the commands it is told to
// take, records them, and reports the states it is given.
#pragma once

#include "model/document/command_target.h"
#include "ui/frame/child_frame.h"

#include <QWidget>

#include <map>
#include <set>
#include <vector>

class FakeView : public QWidget, public CommandTarget {
public:
    explicit FakeView(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

    bool OnCommand(CommandId commandId) override {
        if (taken.count(commandId) == 0) {
            return false;
        }
        received.push_back(commandId);
        return true;
    }
    bool UpdateCommand(CommandId commandId, CommandState& state) override {
        const auto found = states.find(commandId);
        if (found == states.end()) {
            return false;
        }
        state = found->second;
        return true;
    }

    std::set<CommandId> taken;
    std::map<CommandId, CommandState> states;
    std::vector<CommandId> received;
};

// A factory that makes FakeViews and remembers the last one.
struct FakeViewFactory {
    FakeView* last = nullptr;
    std::set<CommandId> taken;

    DesignViewFactory Factory() {
        return [this](COrvikMultiDoc&, QWidget* parent) {
            last = new FakeView(parent);
            last->taken = taken;
            return DesignViewParts{last, last};
        };
    }
};
