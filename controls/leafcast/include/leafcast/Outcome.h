// What a Leafdraw call reports back: nothing, or an error with the text a host shows for it.
#pragma once

#include <QMap>
#include <QString>

namespace leafcast {

enum class LeafError {
    None,
    MetafileCreationFailed, // the page's file could not be created
    NoMetafileOpen,         // CloseMeta without a page being recorded
    MetafileWriteFailed,    // the page's records could not be written out
    NoPrintFile,            // PrintMeta before any page
    PictureLoadFailed,      // the page's file could not be read back
    ReportFileFailed,       // the report file could not be created or written
    PrintFailed,            // the printer refused the page, or there is no printer
    PictureUnreadable,      // a picture file to draw is missing or not of its kind
    ScaleZero,              // a picture to be drawn at its size divided by 0
    ReportMissing,          // a report file to replay does not exist
    ReplayRefused,          // a replayed page would be written outside its folder, or over a file
    ReplayFieldInvalid,     // a replayed line holds no number where one is due
};

struct Outcome {
    LeafError error = LeafError::None;
    QString detail; // the system's reason, when there is one
    // Records of a placed picture that could not be drawn, by kind ("EMR_PLGBLT"), with how
    // many of each; the call still succeeds and draws the rest.
    QMap<QString, int> skippedRecords;

    bool ok() const { return error == LeafError::None; }
    // The message box's text and title; empty for None.
    QString message() const;
    QString title() const;

    static Outcome failed(LeafError error, const QString& detail = {}) {
        return {error, detail, {}};
    }
};

} // namespace leafcast
