// What the conversion dialog of a self-balanced test does, without its window: the boxes it opens
// with, the check of what was typed for the pile type chosen, the storing of the parameters in the
// header, and the conversion it asks to be shown.
#pragma once

#include "core/app/CommandResult.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"

#include <QString>
#include <array>
#include <optional>

namespace vrt {

class Asker;
struct Session;
struct StoredTest;

// The six boxes as typed (L, Ep, Ap, W, γ, γ2) and the pile type chosen.
struct ConversionEntries {
    std::array<QString, ConversionParameterCount> boxes;
    bool uplift = false;

    QString& box(ConversionParameter p) { return boxes[std::size_t(p)]; }
    const QString& box(ConversionParameter p) const { return boxes[std::size_t(p)]; }
};

// The boxes and the pile type the dialog opens with. A header item that is "0" or no number shows
// an empty box (γ2 "1.0"); L shows as stored, the others in their own forms: Ep "##000" (3E+07
// shows 30000000), Ap "##0.000", W "##0.00", γ and γ2 "##0.0", each with the further decimals
// the stored value has (Ap 0.7854, γ 0.75), so that a box taken back as it stands gives the
// stored number. Only reads the test.
ConversionEntries conversionEntriesOf(const StoredTest& test);

// The dialog's work on the open test. Each button's check looks at the boxes the pile type
// needs (L, Ep, Ap, W and γ for a compression pile, γ2 for an uplift pile): an empty box, a box
// that is no number and a value not above 0 are refused with a message naming the box (title
// "系统警告！", stop icon) and change nothing. A check that passes stores those boxes in their
// header items, as the text of single-precision numbers, and the pile type; the other items, and
// an item whose box holds the value it holds, stay as they are. The file is not written: the
// engineer saves the test.
class ConversionForm {
public:
    ConversionForm(Session& s, Asker& asker);

    const ConversionEntries& loaded() const { return loaded_; }

    // "保存参数": true when the entries passed the check and are stored.
    bool save(const ConversionEntries& entries);
    // "等效转换": stores as save does, then asks for the conversion table and the converted
    // curve; true when it passed (the dialog then closes).
    bool convert(const ConversionEntries& entries);

    // What the dialog did, for the command runner: a change of the test and one undo step when
    // a save changed the header or the pile type (however often it saved), and the conversion
    // to show after "等效转换".
    const CommandResult& result() const { return result_; }
    // The box the last refused check named (the dialog puts the focus there); none after a
    // check that passed.
    std::optional<ConversionParameter> refusedBox() const { return refusedBox_; }

private:
    Session& s_;
    Asker& asker_;
    ConversionEntries loaded_;
    CommandResult result_;
    std::optional<ConversionParameter> refusedBox_;
};

} // namespace vrt
