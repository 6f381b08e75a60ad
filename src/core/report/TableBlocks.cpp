// Heading and signature blocks of the printed tables.
#include "core/report/TableBlocks.h"

#include "core/family/Family.h"
#include "core/model/Header.h"
#include "core/model/SessionParts.h"
#include "core/platform/CellText.h"
#include "core/report/PageSetup.h"
#include "core/report/SettingsCatalogue.h"
#include "core/standards/StandardFacts.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

QString untilNul(const QString& text) {
    return text.section(QChar(0), 0, 0).trimmed();
}

QString blanks(int n) {
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

// The filler lengths count two per character, whatever the character.
int filledLength(const QString& text) {
    return 2 * static_cast<int>(text.size());
}

} // namespace

QString NumberLabel(const StoredTest& test) {
    if (isAnchorCategory(test.TestTypeCode) ||
        isAnchorCategory(factsOf(test.StandardCode).testType))
        return QStringLiteral("试验编号: ");
    return test.LoadInKn ? QStringLiteral("试桩编号: ") : QStringLiteral("试点编号: ");
}

QString tableHeadingText(const SessionParts& s, bool composingExport) {
    return tableHeadingText(s, composingExport, NumberLabel(s.test));
}

QString tableHeadingText(const SessionParts& s, bool composingExport, const QString& label) {
    const StoredTest& t = s.test;
    const QString headerDate = headerText(t.RecordTable, HeaderItem::TestDate).trimmed() +
                               headerText(t.RecordTable, HeaderItem::TestDateContinued).trimmed();
    QString name, number, date;
    if (const auto own = familyOf(t).report.headingItem) {
        name = own(t, ReportHeadingItem::ProjectName);
        number = own(t, ReportHeadingItem::TestNumber);
        date = NumberLabel(t) == QStringLiteral("试验编号: ") ? headerDate
                                                              : own(t, ReportHeadingItem::TestDate);
    } else {
        name = untilNul(ProjectName(s));
        number = untilNul(headerText(t.RecordTable, HeaderItem::PileOrTestNumber));
        date = untilNul(headerDate);
    }
    const int n = filledLength(name), m = filledLength(number);
    if (n <= 35) {
        return QStringLiteral("工程名称:") + name + blanks(35 - n) + label + number +
               (m <= 14 ? blanks(14 - m) : QString()) + QStringLiteral("检测日期: ") + date;
    }
    const bool longDate = headerDate.size() > 10;
    const int bound = composingExport ? 60 : 82;
    const int width = composingExport ? (longDate ? 50 : 60) : (longDate ? 72 : 82);
    const QString filler = m <= bound ? blanks(width - m) : QString();
    return QStringLiteral("工程名称:") + name + QStringLiteral("\r\n") + label + number + filler +
           QStringLiteral("检测日期: ") + date;
}

void PrintTableHeading(ReportDocument& doc, const SessionParts& s, bool recordTable,
                       bool composingExport) {
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(headerText(s.test.RecordTable, HeaderItem::TestName).trimmed() +
                  (recordTable ? QStringLiteral("数据记录表") : QStringLiteral("原始数据表")));
    doc.setFontSize(18);
    doc.paragraph(QString());
    doc.setFontSize(10.5);
    doc.setBold(false);
    doc.setAlignment(ReportAlign::Left);
    doc.paragraph(tableHeadingText(s, composingExport));
    doc.setBold(false);
    doc.setAlignment(ReportAlign::Centre);
    doc.setTableBorder(7);
    doc.namedStyle(QStringLiteral("Title"), 7);
    doc.setFontSize(10.5);
}

QString signatureFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

namespace {

bool signatureLabels(const SettingsRecords& settings, SignedTable table) {
    // The self-balanced record table prints its captions for a "1" alone: a character that is
    // no digit, or none at all, prints none (the other tables take such a character as "1").
    if (table == SignedTable::SelfBalancedRecord) {
        const QString digits = settings.text(Setting::SignatureLines);
        return !digits.isEmpty() && digits[0] == u'1';
    }
    const int digit = table == SignedTable::Record || table == SignedTable::SelfBalancedRecord ? 1
                      : table == SignedTable::RawData                                          ? 7
                      : table == SignedTable::AnchorPile                                       ? 2
                      : table == SignedTable::LoadSettlement                                   ? 4
                      : table == SignedTable::Equipment                                        ? 6
                                                                                               : 3;
    return signatureLine(settings, digit);
}

constexpr double SelfBalancedRecordRow = 14500;

bool selfBalancedRow(SignedTable table) {
    return table == SignedTable::SelfBalancedRecord || table == SignedTable::SelfBalancedConverted;
}

double signatureLabelRow(const SettingsRecords& settings, SignedTable table) {
    if (selfBalancedRow(table)) return SelfBalancedRecordRow;
    return settingNumber(settings, Setting::OilPressureFormat) == 0 ? 14200 : 15200;
}

double emptyBoxesRow(SignedTable table, RecordFormat format) {
    return selfBalancedRow(table) ? SelfBalancedRecordRow
           : table == SignedTable::CycleSummary || table == SignedTable::Equipment ? 14500
           : table == SignedTable::Summary || table == SignedTable::SelfBalancedSummary ||
                   table == SignedTable::AnchorPile || table == SignedTable::LoadSettlement
               ? 15200
           : format == RecordFormat::One ? 14200
                                         : 15500;
}

// A row of the block on this page: the row the page of base margins has (its labels' line
// kept above the bottom margin there: a row of 15200 crossed the running footer), moved up by
// what the bottom margin takes beyond the base.
double shiftedRow(const ReportDocument& doc, double row) {
    return row - std::max(0.0, doc.marginBottom() - ReportDocument::BaseMargin);
}

double placedRow(const ReportDocument& doc, double row) {
    const double lowest =
        doc.pageHeight() - ReportDocument::BaseMargin - ReportDocument::lineHeight(14);
    return shiftedRow(doc, std::min(row, lowest));
}

// The room the labels keep above their row: a line of the labels' size, so that a table that
// fills its page leaves the signature line its height (half a line read as crammed under a full
// table).
const double LabelClearance = ReportDocument::lineHeight(14);

} // namespace

double signatureRowOnPage(const ReportDocument& doc, double row) {
    return shiftedRow(doc, row);
}

double signatureBlockTop(const ReportDocument& doc, const SettingsRecords& settings,
                         SignedTable table, RecordFormat format) {
    return (signatureLabels(settings, table) ? placedRow(doc, signatureLabelRow(settings, table))
                                             : shiftedRow(doc, emptyBoxesRow(table, format))) -
           LabelClearance;
}

PageRowHeights pageRowHeights(const ReportDocument& doc, double blockTop, int headingRows,
                              int bodyRows, PageRowHeights natural, double font) {
    if (bodyRows <= 0) return natural;
    const double top = doc.position().page >= 0 ? doc.position().y : doc.marginTop();
    const double need = headingRows * natural.heading + bodyRows * natural.body;
    const double room = blockTop - top;
    if (need <= room) return natural;
    const double lowest = cellLinePitch(font);
    const double scale = std::max(0.0, room / need);
    return {std::max(lowest, std::floor(natural.heading * scale)),
            std::max(lowest, std::floor(natural.body * scale))};
}

void PrintSignatureBlock(ReportDocument& doc, const SettingsRecords& settings, SignedTable table,
                         RecordFormat format, const QString& folder, int labelAlign) {
    doc.setFontSize(14);
    doc.setAlignment(labelAlign);
    const bool on = signatureLabels(settings, table);
    const double y = placedRow(doc, signatureLabelRow(settings, table));
    const double emptyTop = shiftedRow(doc, emptyBoxesRow(table, format));
    // The block belongs to the page its table ends on; a table that ends below the block's row
    // would be overprinted, so the block then opens a page of its own.
    const double blockTop = signatureBlockTop(doc, settings, table, format);
    if (doc.position().page >= 0 && doc.position().y > blockTop) doc.newPage();
    // The places are those of the base margins; wider ones move them with the table.
    const auto at = [&](double x) { return placeAcrossMargins(doc, settings, x); };
    if (selfBalancedRow(table)) {
        if (on) {
            doc.textBox(QStringLiteral("试   验:"), at(1100), y, 2000, 1000);
            doc.textBox(QStringLiteral("校   核:"), at(7500), y, 2000, 1000);
        } else {
            for (double left : {1100, 4500, 7500}) doc.textBox(QString(), at(left), y, 2000, 1000);
        }
    } else if (on) {
        printSignaturePeople(
            doc, settings, y, folder, [&](Setting picture) { return settingOn(settings, picture); },
            at);
    } else {
        doc.textBox(QString(), at(2000), emptyTop, 2000, 1000);
        doc.textBox(QString(), at(7000), emptyTop, 2000, 1000);
    }
    doc.textBox(QString(), at(7000), 15000, 2000, 1000);
}

namespace {

// A picture stands this far below its label's row.
constexpr double PictureBelowLabel = 100;

} // namespace

QSizeF signaturePictureSize(ReportDocument& doc, const SettingsRecords& settings,
                            const ReportPicture& picture) {
    const QSizeF natural = picture.size;
    const double row = placedRow(doc, signatureLabelRow(settings, SignedTable::Record));
    const QRectF band = doc.footBand();
    const double room = (band.isEmpty() ? doc.pageHeight() : band.top()) - row - PictureBelowLabel;
    // Sized once for the document: a page whose margins the Word export moves sizes nothing.
    return doc.keptPictureSize(picture.path,
                               natural.height() <= room || natural.height() <= 0
                                   ? natural
                                   : natural * std::max(0.0, room / natural.height()));
}

double signaturePicturesReach(ReportDocument& doc, const SettingsRecords& settings,
                              const QString& folder,
                              const std::function<bool(Setting)>& pictureOn) {
    double reach = 0;
    for (const auto& [picture, file] : {std::pair{Setting::TesterSignature, TesterPicture},
                                        std::pair{Setting::CheckerSignature, CheckerPicture}})
        if (pictureOn(picture))
            if (const std::optional<ReportPicture> p = doc.loadPicture(QDir(folder).filePath(file)))
                reach = std::max(reach, PictureBelowLabel +
                                            signaturePictureSize(doc, settings, *p).height());
    return reach;
}

void printSignaturePeople(ReportDocument& doc, const SettingsRecords& settings, double y,
                          const QString& folder, const std::function<bool(Setting)>& pictureOn,
                          const std::function<double(double)>& at) {
    // Where the characters of a label in its box of 2000 begin and end, as it is aligned.
    const auto ink = [&](double boxLeft, const QString& label) {
        const double width = reportTextWidth(label, doc.fontSize());
        const double start = doc.alignment() == ReportAlign::Centre  ? boxLeft + (2000 - width) / 2
                             : doc.alignment() == ReportAlign::Right ? boxLeft + 2000 - width
                                                                     : boxLeft;
        return std::pair{start, start + width};
    };
    const QString checker = QStringLiteral("校   核:");
    const double checkerLabel =
        ink(at(pictureOn(Setting::CheckerSignature) ? 6500 : 7000), checker).first;
    const auto person = [&](const QString& label, Setting picture, double left, const QString& file,
                            double roomEnd) {
        if (!pictureOn(picture)) {
            doc.textBox(label, at(left + 500), y, 2000, 1000);
            return;
        }
        doc.textBox(label, at(left), y, 2000, 1000);
        // Beside its label's characters, which between wide margins reach past its place.
        const double labelEnd = ink(at(left), label).second;
        if (std::optional<ReportPicture> p = doc.loadPicture(QDir(folder).filePath(file))) {
            p->size = signaturePictureSize(doc, settings, *p);
            doc.drawPicture(*p, std::max(at(left + 1500), labelEnd + 40), y + PictureBelowLabel,
                            roomEnd);
        }
    };
    person(QStringLiteral("试   验:"), Setting::TesterSignature, 1500, TesterPicture, checkerLabel);
    person(checker, Setting::CheckerSignature, 6500, CheckerPicture,
           doc.pageWidth() - doc.marginRight());
}

} // namespace vrt
