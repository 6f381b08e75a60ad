// An asker for tests that follow a command through: every question is answered with its yes (or
// OK), so the engineer goes on with each change, and no file is chosen.
#pragma once

#include "core/platform/Asker.h"

namespace vrt {

struct AgreeingAsker : Asker {
    Answer ask(const QString&, const QString&, Buttons buttons, Answer, Icon) override {
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                            : Answer::Ok;
    }
    void tell(const QString&, const QString&, Icon) override {}
    QString openFileName(const QString&, const QString&, int) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, int, int*) override {
        return {};
    }
};

// One such asker for edits that go through as typed.
inline AgreeingAsker& agreeingAsker() {
    static AgreeingAsker asker;
    return asker;
}

} // namespace vrt
