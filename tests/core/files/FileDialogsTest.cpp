// The file dialogs: their entries show each file ending once, each dialog knows the kind of file
// it is for, and the last folder of each kind is kept in the per-user store.
#include "core/files/FileDialogs.h"
#include "core/export/BatchExport.h"
#include "core/export/ExcelExport.h"
#include "core/export/WordExport.h"
#include "core/files/DataFileFormats.h"
#include "core/files/ExcelImport.h"
#include "core/report/PrintReport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

TEST(FileDialogs, EntriesShowTheirEndingsOnce) {
    const std::pair<QString, QStringList> cases[] = {
        {u"Word 文档(*.docx)|*.docx|所有文件(*.*)|*.*"_qs,
         {u"Word 文档 (*.docx)"_qs, u"所有文件 (*.*)"_qs}},
        {u"PDF文件(*.pdf)|*.pdf"_qs, {u"PDF文件 (*.pdf)"_qs}},
        {u"MICROSOFT OFFICE EXCEL 文件(.xls)|*.xls;*.xlsx"_qs,
         {u"MICROSOFT OFFICE EXCEL 文件 (*.xls *.xlsx)"_qs}},
        {u"All files(*.*)|*.*|vrt , vmk|*.vrt;*.vmk|zph| *.zph "_qs,
         {u"所有文件 (*.*)"_qs, u"vrt , vmk (*.vrt *.vmk)"_qs, u"zph (*.zph)"_qs}},
        // Brackets that are no file endings stay.
        {u"试桩文件(VRT,VHN,VMK)|*.vrt;*.vhn;*.vmk"_qs,
         {u"试桩文件(VRT,VHN,VMK) (*.vrt *.vhn *.vmk)"_qs}},
    };
    for (const auto& [filter, entries] : cases) EXPECT_EQ(dialogFilters(filter), entries);

    // No filter the program uses shows its endings twice.
    const QRegularExpression endings(u"[(（]\\s*\\*?\\."_qs);
    for (const QString& filter : {wordExportFilter(true), wordExportFilter(false), PdfFileFilter,
                                  ExcelWorkbookFilter, ExcelImportFilter, BatchTargetFilter,
                                  BatchFilesFilter, openDialogFilter(), saveAsDialogFilter()})
        for (const QString& entry : dialogFilters(filter))
            EXPECT_EQ(entry.count(endings), 1) << entry.toStdString();
}

TEST(FileDialogs, EachDialogKnowsItsKindOfFile) {
    const std::pair<QString, DialogFileKind> cases[] = {
        {PdfFileFilter, DialogFileKind::Pdf},
        {wordExportFilter(true), DialogFileKind::Word},
        {BatchTargetFilter, DialogFileKind::Word},
        {ExcelWorkbookFilter, DialogFileKind::Excel},
        {ExcelImportFilter, DialogFileKind::Excel},
        {openDialogFilter(), DialogFileKind::DataFile},
        {saveAsDialogFilter(), DialogFileKind::DataFile},
        {BatchFilesFilter, DialogFileKind::DataFile},
        {u"jpg|*.jpg"_qs, DialogFileKind::Other},
        {u"All files(*.*)|*.*|qjd| *.qjd|*.|*."_qs, DialogFileKind::JackSensor},
    };
    for (const auto& [filter, kind] : cases)
        EXPECT_EQ(dialogFileKind(filter), kind) << filter.toStdString();
}

TEST(FileDialogs, EachKindKeepsItsLastFolderAcrossRuns) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"reports"_qs));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"sheets"_qs));
    const QString reports = dir.filePath(u"reports"_qs), sheets = dir.filePath(u"sheets"_qs);
    const QString ini = dir.filePath(u"store.ini"_qs);
    {
        QSettings store(ini, QSettings::IniFormat);
        DialogFolders folders(store);
        // Nothing remembered: the dialog opens where the caller proposes, a bare name in the
        // open test's folder, else in the home folder, never in the working folder.
        EXPECT_EQ(folders.startPath(DialogFileKind::Word, u"/data/P12"_qs), u"/data/P12"_qs);
        EXPECT_EQ(folders.startPath(DialogFileKind::Pdf, u"P12"_qs, reports), reports + u"/P12"_qs);
        EXPECT_EQ(folders.startPath(DialogFileKind::DataFile, QString(), sheets), sheets);
        EXPECT_EQ(folders.startPath(DialogFileKind::Excel, u"P12"_qs),
                  QDir::home().filePath(u"P12"_qs));
        EXPECT_EQ(folders.startPath(DialogFileKind::Excel, u"P12"_qs, dir.filePath(u"gone"_qs)),
                  QDir::home().filePath(u"P12"_qs));
        folders.remember(DialogFileKind::Word, reports + u"/P12.docx"_qs);
        folders.remember(DialogFileKind::Excel, sheets + u"/P12_汇总表.xlsx"_qs);
        folders.remember(DialogFileKind::Excel, QString()); // cancelled: nothing changes
        folders.remember(DialogFileKind::Other, dir.filePath(u"x.jpg"_qs));
    }
    QSettings store(ini, QSettings::IniFormat);
    DialogFolders folders(store);
    EXPECT_EQ(folders.folder(DialogFileKind::Word), reports);
    EXPECT_EQ(folders.folder(DialogFileKind::Excel), sheets);
    EXPECT_TRUE(folders.folder(DialogFileKind::Pdf).isEmpty());
    EXPECT_TRUE(folders.folder(DialogFileKind::Other).isEmpty());
    // The proposed name in the kind's own folder.
    EXPECT_EQ(folders.startPath(DialogFileKind::Word, u"/data/P12"_qs), reports + u"/P12"_qs);
    EXPECT_EQ(folders.startPath(DialogFileKind::Excel, u"P12_汇总表"_qs),
              sheets + u"/P12_汇总表"_qs);
    EXPECT_EQ(folders.startPath(DialogFileKind::DataFile, QString()), QDir::homePath());
    EXPECT_EQ(folders.startPath(DialogFileKind::Word, QString()), reports);
    // A folder that is gone is not offered.
    ASSERT_TRUE(QDir(reports).removeRecursively());
    EXPECT_TRUE(folders.folder(DialogFileKind::Word).isEmpty());
    EXPECT_EQ(folders.startPath(DialogFileKind::Word, u"/data/P12"_qs), u"/data/P12"_qs);
}

// Save As of a test proposes its name beside the test; the dialog opens there, whatever folder an
// open or another save left remembered for data files (a test opened from the recent list or the
// command line was saved far from its file by Enter). Opens and the other kinds keep the
// remembered folder.
TEST(FileDialogs, ASaveOfADataFileOpensBesideTheTest) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"elsewhere"_qs));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"tests"_qs));
    const QString elsewhere = dir.filePath(u"elsewhere"_qs), tests = dir.filePath(u"tests"_qs);
    QSettings store(dir.filePath(u"store.ini"_qs), QSettings::IniFormat);
    DialogFolders folders(store);
    folders.remember(DialogFileKind::DataFile, elsewhere + u"/other.vrt"_qs);
    folders.remember(DialogFileKind::Word, elsewhere + u"/P1.docx"_qs);
    const QString beside = tests + u"/P12(1).vrt"_qs;
    EXPECT_EQ(folders.saveStartPath(DialogFileKind::DataFile, beside), beside);
    EXPECT_EQ(folders.startPath(DialogFileKind::DataFile, beside), elsewhere + u"/P12(1).vrt"_qs);
    EXPECT_EQ(folders.saveStartPath(DialogFileKind::Word, tests + u"/P12"_qs),
              elsewhere + u"/P12"_qs);
    // A name without a folder, or in a folder that is gone, goes where the remembered one is.
    EXPECT_EQ(folders.saveStartPath(DialogFileKind::DataFile, u"P12.vrt"_qs),
              elsewhere + u"/P12.vrt"_qs);
    EXPECT_EQ(folders.saveStartPath(DialogFileKind::DataFile, dir.filePath(u"gone/P12.vrt"_qs)),
              elsewhere + u"/P12.vrt"_qs);
}
