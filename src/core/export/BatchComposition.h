// The document of a batch export: the export report of every file of a list, one after the
// other, each read into a session of its own with the batch's settings, and the results table
// of all files at the end. The charts of each file come back as drawings under the file's
// picture names, for the word processor step to insert.
#pragma once

#include "core/report/BatchCurvePictures.h"
#include "core/report/ReportComposition.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace vrt {

struct SessionParts;

// One file of the batch that was composed.
struct BatchFileComposed {
    QString path;
    QString docPath;                  // the file's name without its extension: its picture names
    int tables = 0;                   // table sections composed (a summary with curves counts 2)
    std::vector<BatchPicture> charts; // the charts placed, in order, named docPath + "qs.wmf"...
};

struct ExportedBatch {
    int tableCount = 0;                   // all files: the word processor step finds tables by it
    std::vector<BatchFileComposed> files; // in the order of the list
    QStringList skipped;                  // files not composed: "path：reason"
    QStringList notices;                  // files composed with the open's notice: "path：notice"
    QStringList notes;                    // charts that could not be drawn
    bool resultsTable = false;            // the results table of all files ends the document
    int numberedPages = 0;                // pages of the sections the settings' range numbers
};

// The base name a file's pictures are named after ("A-07.vrt" gives "A-07").
QString batchDocPath(const QString& path);

// Composes the batch document on `doc`. Each file is read with the batch entry of the record
// file reader into a fresh session that takes over `caller`'s settings and the batch's results;
// a file that cannot be read (empty, missing, unreadable) or whose records do not look like its
// kind's (the open's doubt, which a batch cannot ask about) is skipped and listed, and nothing of
// it is composed; the notice of a file composed all the same (cut short) is listed too. `caller` is
// never changed. `fileDone` (when given) hears after each file, composed or skipped, how many of
// the list are done, and the file composed (none for a skipped one): it may take the file's charts,
// which are then not returned.
using BatchFileDone = std::function<void(int done, int total, BatchFileComposed* composed)>;
ExportedBatch composeBatchDocument(ReportDocument& doc, const SessionParts& caller,
                                   const QStringList& files, const ReportMargins& base = {},
                                   const BatchFileDone& fileDone = {});

} // namespace vrt
