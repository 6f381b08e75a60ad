// The jack and sensor record dialog without its window: the boxes for a new or an existing
// record, the captions of jack and sensor types, and the checked confirmation that stores it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vrt {

class QjdEditor;

// What the window asks of the dialog: a jack or a sensor, new or the record at `position`.
struct QjdEditRequest {
    bool sensor = false;
    std::optional<int> position; // none: a new record after the last one
};

// The dialog's boxes: the number, the type (combo position) and the four values as typed.
struct QjdBoxes {
    QString number;
    int type = 1;
    QString value1, value2, value3, value4;
    bool value1Enabled = true; // an oil-pressure sensor's full scale is fixed at 80 for new ones
    bool operator==(const QjdBoxes&) const = default;
};

// Captions of the number, type, value 1 and value 2 labels for the mode and the type chosen.
struct QjdCaptions {
    QString number, type, value1, value2;
};
QjdCaptions qjdCaptions(bool sensor, int type);
// The combo entries of the mode: "单油路", "双油路" or "力传感器", "油压传感器".
QStringList qjdTypeEntries(bool sensor);

// The boxes as the dialog opens: empty for a new record (an oil-pressure sensor with "80"),
// the stored values for an existing one, each in a text that reads back as the same number.
QjdBoxes loadQjdBoxes(const QjdEditor& editor, const QjdEditRequest& request);
// The sensor type chosen in the dialog: a force sensor empties and frees the full scale, an
// oil-pressure sensor takes "80" again; a jack's type changes no box.
QjdBoxes chooseQjdType(QjdBoxes boxes, bool sensor, int type);

// The value's text that reads back as exactly the same single-precision number.
QString qjdValueText(float value);

struct QjdConfirmation {
    bool stored = false; // the dialog closes
    QString title, message;
};
// "确定": checks the boxes (number, value 1 and value 2 filled in; a number of at most 8
// single-byte characters; every value filled in a number), stores the record and rewrites the
// file. A box left as `loaded` shows it keeps the stored bytes of its field.
QjdConfirmation confirmQjdRecord(QjdEditor& editor, const QjdEditRequest& request,
                                 const QjdBoxes& typed, const QjdBoxes& loaded);

} // namespace vrt
