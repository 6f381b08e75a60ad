// The kinds of data file the program knows, one descriptor each in one table: extension, record
// size, file-dialog entry, the data kind and layout the open test takes from it, and its reader
// and writer (or the family that reads and writes it).
#pragma once

#include "core/family/DataFileKind.h"
#include "core/files/ReadDoubts.h"
#include "core/model/DataKinds.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace vrt {

struct FamilyRecords;
struct TestDocument;
struct SessionParts;

enum class ReadStatus { Read, Unreadable, TooLong };

// What a reader did: whether it read the file, the bytes past the last whole record that it left
// out (a file cut off inside a record), the system's reason when it could not read it, and, when
// the records it read do not look like those of the layout it read them in, that layout's record
// size (0: they do, or the open judges them itself); and the size and count of the whole records
// it read, which say where a file cut off ends; and the runs of records among its readings that
// hold nothing (a zeroed or erased block), when the records look like the layout's.
struct ReadResult {
    ReadStatus status = ReadStatus::Read;
    qint64 droppedBytes = 0;
    QString reason;
    int foreignRecordSize = 0;
    int recordSize = 0;
    qint64 wholeRecords = 0;
    // Opened: what the status bar says about the test as read (a family's reader).
    QString note = {};
    std::vector<RecordRun> blankRuns = {};
    // A horizontal file of rows whose rows ended at an empty-row mark before its last reading.
    RowsEndedEarly rowsEnded = {};
    // A file that ends on a whole record without its end, when its records are of its layout.
    MissingEnd missingEnd = {};
    // Lines the open's notice tells the engineer of the test as read (the cycles a horizontal
    // file's levels were numbered afresh by), which ask nothing before a save.
    QStringList noticeLines = {};
};

struct DataFileFormat {
    DataFileKind kind;
    QStringView extension; // with its dot: ".vrt"
    int recordSize;        // bytes of one record
    // The most records a file of this kind holds, one per row of a test's table. The open refuses
    // a file, and the save a test, that needs more, so that every test that opens can be saved.
    int maxRecords;
    int dataKind;    // the DataKindCode of a test of this kind
    int layout;      // the Layout of the records as read (".vrt" may become VrtOil)
    int saveAsEntry; // its filter entry in the Save As dialog, from 1
    // Reads the file's records into the session (see readRecordFile); null: its family reads it
    // (familyFileRecords).
    ReadResult (*read)(TestDocument& s, const QString& path);
    // Rows 0 to `lastRow` of the test as the file's records; null: its family writes it.
    QByteArray (*write)(const SessionParts& s, int lastRow);
    // The title of the message that an empty file of this kind gets, with no icon; empty: the
    // open's own title and icon.
    QStringView emptyFileTitle = {};

    // The file-dialog entry "vrt|*.vrt".
    QString filterEntry() const;
    // Whether rows 0 to `lastRow` fit in a file of this kind.
    bool holdsRows(int lastRow) const { return lastRow < maxRecords; }
    // A record file of ordinary tests: the kinds the append takes.
    bool isOrdinaryRecordFile() const { return dataKind == DataKindCode::Ordinary && read; }
};

// Every kind, in the order of the open dialog.
std::span<const DataFileFormat> dataFileFormats();

// The records part of the family whose own data file this kind is, which reads and writes it
// (its `openOwnFile` and `ownFileBytes`); null for the kinds read and written by the table.
const FamilyRecords* familyFileRecords(const DataFileFormat& format);

// The descriptor of a kind other than Other.
const DataFileFormat& formatOf(DataFileKind kind);
// The kind a file name calls for: its extension (after the last dot of the name) in any letter
// case; null when it names no data file, or the name has no dot ("abcvrt").
const DataFileFormat* formatOfPath(const QString& path);
DataFileKind dataFileKind(const QString& path);
// The file kind of a record layout of an ordinary test (".vrt" for VrtOil).
const DataFileFormat& formatOf(int layout);
// The file kind of the test: the data file of its family's own when it has one, else the file of
// its record layout.
const DataFileFormat& formatOfTest(const SessionParts& s);

// A ".vrt" file as an instrument's transfer leaves it, "name.vrt..bin" (any letter case): the
// open offers to rename it to "name.vrt".
inline constexpr QStringView TransferredVrtEnding = u"vrt..bin";
bool isTransferredVrt(const QString& path);

// The file dialogs' filters, entries "name|patterns" as Asker takes them.
QString openDialogFilter();   // every file, every kind together, each kind, "vrt..bin"
QString appendDialogFilter(); // every file, the ordinary tests' kinds together, each of them
QString saveAsDialogFilter(); // each kind, in the order of `saveAsEntry`
QString splitDialogFilter(int layout); // every file, the kind of the layout

// The refusal of a name that is no ordinary test's file (open and append).
QString notADataFileText();
// The kinds the test can be saved as: its family's own file, or every kind the program writes
// an ordinary test in (".vrt", ".vmk", ".vhn").
QStringList savableExtensions(const SessionParts& s);
// The refusal of a name of any other kind (another family's, or none), naming those kinds.
QString cannotSaveAsText(const QString& path, const SessionParts& s);
// A file that exists but cannot be read, with the system's reason.
QString cannotReadText(const QString& path, const QString& reason);
// A test whose rows 0 to `lastRow` do not fit a file of the kind: "文件超长！" with the sizes.
QString tooLongText(int lastRow, const DataFileFormat& format);
// A file that ends inside a record: the record it ends in, what was read and left out, and that a
// save will not keep it.
QString partRecordLeftOutText(const QString& path, qint64 droppedBytes, int recordSize,
                              qint64 wholeRecords);
// The same of what a reader said.
QString partRecordLeftOutText(const QString& path, const ReadResult& read);

} // namespace vrt
