// The project information dialog's loading, last entries and confirmation.
#include "core/files/ProjectInfo.h"

#include "core/base/BoxText.h"
#include "core/base/ClockText.h"
#include "core/base/GbkText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/files/HeaderPanel.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardFacts.h"

#include <QRegularExpression>

namespace vrt {

namespace {

using Captions = std::array<const char16_t*, InfoRowCount>;
// In the order of InfoRow.
constexpr Captions HorizontalCaptions{u"工程名称:", u"检测日期:",  u"上下表距:",
                                      u"试桩编号:", u"桩 径(mm):", u"桩 长(m):"};
constexpr Captions AnchorCaptions{u"工程名称:", u"试验日期:", u"流 水 号:",
                                  u"试验编号:", u"锚孔直径:", u"锚固段长度:"};
constexpr Captions PileCaptions{u"工程名称:", u"检测日期:",  u"流 水 号:",
                                u"试桩编号:", u"桩 径(mm):", u"桩 长(m):"};
constexpr Captions PlateCaptions{u"工程名称:", u"检测日期:",          u"流 水 号:",
                                 u"试点编号:", u"最大试验荷载(kPa):", u"压板面积(\u33A1):"};

const Captions& captionsOf(HeaderLayout layout) {
    switch (layout) {
    case HeaderLayout::Horizontal:
        return HorizontalCaptions;
    case HeaderLayout::Anchor:
        return AnchorCaptions;
    case HeaderLayout::Plate:
        return PlateCaptions;
    case HeaderLayout::Pile:
        break;
    }
    return PileCaptions;
}

// The setting that keeps each row's last entry.
constexpr std::array<Setting, InfoRowCount> LastEntry{
    Setting::LastProjectName, Setting::LastTestDate,     Setting::LastSerialNumber,
    Setting::LastPileNumber,  Setting::LastPileDiameter, Setting::LastPileLength};
// SP text (row of the horizontal table) of each row.
constexpr std::array<int, InfoRowCount> SpRow{0, 2, 5, 1, 3, 4};
constexpr HeaderItem PrestressItems[] = {HeaderItem::TendonFreeLength, HeaderItem::TendonModulus,
                                         HeaderItem::TendonArea};
// The width of the test date item; the rest of a longer date goes on in the next item.
constexpr int DateWidth = 20;

// The characters of `text` that fill at most `width` bytes of a field in the code page.
qsizetype fittingLength(const QString& text, int width) {
    qsizetype n = 0;
    while (n < text.size() && encodeGbk(QStringView(text).left(n + 1)).size() <= width) ++n;
    return n;
}

// The date's split over its two items, by bytes: a Chinese character takes two.
std::pair<QString, QString> splitDate(const QString& date) {
    const qsizetype first = fittingLength(date, DateWidth);
    return {date.left(first), date.mid(first)};
}

// The first row whose text does not fit its header field, or -1.
// The bytes of the header field a row goes into (the date's second part).
int fieldBytesOf(InfoRow row) {
    return row == DateRow ? DateWidth : row == SerialRow ? 60 : 20;
}

int overlongRow(const ProjectInfoEntries& e) {
    if (encodeGbk(splitDate(e.rows[DateRow].trimmed()).second).size() > DateWidth) return DateRow;
    for (InfoRow row : {SerialRow, NumberRow, SizeRow, LengthRow})
        if (encodeGbk(e.rows[row].trimmed()).size() > fieldBytesOf(row)) return row;
    for (const QString& p : e.prestress)
        if (encodeGbk(p.trimmed()).size() > 20) return -2;
    return -1;
}

bool hasPrestress(const SessionParts& s) {
    return inFamily(s.test.StandardCode, StandardFamily::BasicMultiCycleAnchor);
}

QString plateArea(const QString& text) {
    const auto area = toNumber(text);
    return area ? boxText(*area, u"#0.00") : text;
}

// Tells why a prestress box is refused, or returns the empty text.
QString prestressRefusal(const std::array<QString, 3>& boxes, int& box) {
    const auto length = toNumber(boxes[0].trimmed());
    if (!length || *length < 0) {
        box = 0;
        return QStringLiteral("预应力筋自由段长度L必须是不小于零的数字！");
    }
    for (int k = 1; k <= 2; ++k) {
        const auto v = toNumber(boxes[std::size_t(k)].trimmed());
        if (!v || *v <= 0) {
            box = k;
            return QStringLiteral("预应力筋弹性模量E和截面面积A必须是大于零的数字！");
        }
    }
    return {};
}

// A row's caption as a message names it: "桩 径(mm):" is "桩径(mm)".
QString rowName(const Captions& captions, InfoRow row) {
    QString name = QString::fromUtf16(captions[row]).remove(u' ');
    if (name.endsWith(u':')) name.chop(1);
    return name;
}

} // namespace

QString projectInfoRowName(const StoredTest& test, InfoRow row) {
    return rowName(captionsOf(projectInfoLayout(test)), row);
}

namespace {

// True when every year-month-day in the text is a day of the calendar. A date box holds free
// text ("2026年3月1日至3月5日", "2026-03-01 to 03-05"), so only what reads as a date is checked.
bool datesAreReal(const QString& text) {
    static const QRegularExpression ymd(
        QStringLiteral("(\\d{4})\\s*[-./年]\\s*(\\d{1,2})\\s*[-./月]\\s*(\\d{1,2})"));
    for (auto it = ymd.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid())
            return false;
    }
    return true;
}

// The first typed row whose text is no date (the date row) or no number (the two dimensions), or
// a dimension below zero (0 stands for one not given), with its refusal; rows left as the dialog
// opened them keep what the file holds.
// Every box goes into a one-line field of the header: a line break or another control character
// would be written into the data file, whose next open names the text as damaged.
std::pair<int, QString> controlCharacterRefusal(const ProjectInfoEntries& e,
                                                const ProjectInfoEntries& loaded,
                                                HeaderLayout layout) {
    const auto control = [](const QString& text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.category() == QChar::Other_Control; });
    };
    for (int r = 0; r < InfoRowCount; ++r)
        if (e.rows[std::size_t(r)] != loaded.rows[std::size_t(r)] && control(e.rows[std::size_t(r)]))
            return {r, QStringLiteral("%1：不能含有换行、制表符等控制字符，请写成一行，不要回车。")
                           .arg(rowName(captionsOf(layout), InfoRow(r)))};
    for (std::size_t k = 0; k < e.prestress.size(); ++k)
        if (e.prestress[k] != loaded.prestress[k] && control(e.prestress[k]))
            return {-2 - int(k),
                    QStringLiteral("预应力筋参数：不能含有换行、制表符等控制字符，请写成一行。")};
    return {-1, {}};
}

std::pair<int, QString> typedRowRefusal(const ProjectInfoEntries& e,
                                        const ProjectInfoEntries& loaded, HeaderLayout layout) {
    const Captions& captions = captionsOf(layout);
    const auto typed = [&](InfoRow row) {
        return e.rows[row].trimmed() != loaded.rows[row].trimmed() &&
               !e.rows[row].trimmed().isEmpty();
    };
    if (typed(DateRow) && !datesAreReal(e.rows[DateRow]))
        return {DateRow,
                QStringLiteral("%1：日期输入错误，请重新输入！（%1应为实有的日期，如 2026-03-01）")
                    .arg(rowName(captions, DateRow))};
    for (InfoRow row : {SizeRow, LengthRow}) {
        if (row == LengthRow && layout == HeaderLayout::Plate) continue; // shown, not edited
        if (!typed(row)) continue;
        const std::optional<double> value = toNumber(e.rows[row].trimmed());
        if (!value)
            return {row, QStringLiteral("%1：数值输入错误，请重新输入！（%1应为数字）")
                             .arg(rowName(captions, row))};
        if (*value < 0)
            return {row, QStringLiteral("%1：数值输入错误，请重新输入！（%1不能为负数）")
                             .arg(rowName(captions, row))};
    }
    return {-1, {}};
}

ProjectInfoOutcome refused(Asker& asker, const QString& text, int row, int prestress = -1) {
    asker.tell(QStringLiteral("系统提示！"), text, Icon::None);
    ProjectInfoOutcome outcome;
    outcome.stayOpen = true;
    outcome.focusRow = row;
    outcome.focusPrestress = prestress;
    return outcome;
}

// Rows 0 to 4 and the spacing into the SP texts; the spacing "500" when it is no number.
void storeHorizontal(Session& s, const ProjectInfoEntries& e) {
    for (int r = 0; r < InfoRowCount; ++r)
        s.test.RecordTableSP[std::size_t(SpRow[std::size_t(r)])].Text2.setText(
            e.rows[std::size_t(r)].trimmed());
    auto& spacing = s.test.RecordTableSP[std::size_t(SpRow[SerialRow])].Text2;
    if (!toNumber(spacing.text())) spacing.setText(u"500");
}

void storeOrdinary(Session& s, const ProjectInfoEntries& e, const Captions& captions) {
    RowTable& t = s.test.RecordTable;
    // The captions of the name, number, date and the two sizes are kept with the test.
    const std::pair<HeaderItem, InfoRow> captionItems[] = {{HeaderItem::ProjectCaption, NameRow},
                                                           {HeaderItem::NumberCaption, NumberRow},
                                                           {HeaderItem::DateCaption, DateRow},
                                                           {HeaderItem::SizeCaption, SizeRow},
                                                           {HeaderItem::LengthCaption, LengthRow}};
    for (const auto& [item, row] : captionItems)
        setHeaderText(t, item, QString::fromUtf16(captions[row]));
    setHeaderText(t, HeaderItem::PileOrTestNumber, e.rows[NumberRow].trimmed());
    setHeaderText(t, HeaderItem::DiameterOrMaxLoad, e.rows[SizeRow].trimmed());
    setHeaderText(t, HeaderItem::LengthOrPlateArea, e.rows[LengthRow].trimmed());
    setHeaderText(t, HeaderItem::SerialNumber, e.rows[SerialRow].trimmed());
    const auto [date, dateRest] = splitDate(e.rows[DateRow].trimmed());
    setHeaderText(t, HeaderItem::TestDate, date);
    setHeaderText(t, HeaderItem::TestDateContinued, dateRest);
    if (projectInfoLayout(s.test) == HeaderLayout::Plate)
        setHeaderText(t, HeaderItem::MaxTestLoad, headerText(t, HeaderItem::DiameterOrMaxLoad));
    if (hasPrestress(s))
        for (int k = 0; k < 3; ++k)
            setHeaderText(t, PrestressItems[k], e.prestress[std::size_t(k)].trimmed());
}

bool sameStoredTest(const StoredTest& a, const StoredTest& b) {
    return a.RecordTable == b.RecordTable && a.RecordTableSP == b.RecordTableSP &&
           a.ReadingCount == b.ReadingCount && a.ProjectNameRows == b.ProjectNameRows &&
           a.ProjectNameFull == b.ProjectNameFull && a.LongProjectName == b.LongProjectName;
}

} // namespace

HeaderLayout projectInfoLayout(const StoredTest& test) {
    const FamilyHeader& header = familyOf(test).header;
    return header.ownInfoLayout ? header.infoLayout : headerLayoutOf(test);
}

ProjectInfoForm loadProjectInfo(const SessionParts& s, const QDate& today) {
    ProjectInfoForm form;
    form.layout = projectInfoLayout(s.test);
    const Captions& captions = captionsOf(form.layout);
    for (int r = 0; r < InfoRowCount; ++r)
        form.captions[std::size_t(r)] = QString::fromUtf16(captions[std::size_t(r)]);
    form.lengthEditable = form.layout != HeaderLayout::Plate;
    const RowTable& t = s.test.RecordTable;
    auto& rows = form.entries.rows;
    if (form.layout == HeaderLayout::Horizontal) {
        for (int r = 0; r < InfoRowCount; ++r)
            rows[std::size_t(r)] =
                s.test.RecordTableSP[std::size_t(SpRow[std::size_t(r)])].Text2.text();
        return form;
    }
    rows[NameRow] = ProjectName(s);
    rows[NumberRow] = headerText(t, HeaderItem::PileOrTestNumber);
    rows[SizeRow] = headerText(t, HeaderItem::DiameterOrMaxLoad);
    rows[LengthRow] = headerText(t, HeaderItem::LengthOrPlateArea);
    rows[SerialRow] = headerText(t, HeaderItem::SerialNumber);
    rows[DateRow] =
        headerText(t, HeaderItem::TestDate) + headerText(t, HeaderItem::TestDateContinued);
    if (rows[DateRow].isEmpty()) rows[DateRow] = DateText(today);
    if (form.layout == HeaderLayout::Plate) rows[LengthRow] = plateArea(rows[LengthRow]);
    form.prestressShown = hasPrestress(s);
    if (form.prestressShown)
        for (int k = 0; k < 3; ++k)
            form.entries.prestress[std::size_t(k)] = headerText(t, PrestressItems[k]);
    return form;
}

ProjectInfoEntries lastProjectInfo(const SessionParts& s, const ProjectInfoEntries& current) {
    ProjectInfoEntries last = current;
    for (int r = 0; r < InfoRowCount; ++r)
        last.rows[std::size_t(r)] = s.options.SettingsTable.text(LastEntry[std::size_t(r)]);
    return last;
}

ProjectInfoOutcome confirmProjectInfo(Session& s, const ProjectInfoEntries& entries,
                                      const ProjectInfoEntries& loaded, Asker& asker,
                                      const QString& settingsPath, const JackDialog& jackDialog) {
    ProjectInfoOutcome outcome;
    if (!s.isOpen()) return outcome; // no test open
    const HeaderLayout layout = projectInfoLayout(s.test);
    const bool typed = entries != loaded;
    StoredTest before = s.test;
    if (const auto [row, why] = controlCharacterRefusal(entries, loaded, layout); row != -1)
        return row <= -2 ? refused(asker, why, -1, -2 - row) : refused(asker, why, row);
    if (const auto [row, why] = typedRowRefusal(entries, loaded, layout); row != -1)
        return refused(asker, why, row);

    if (layout == HeaderLayout::Horizontal) {
        // The spacing divides the gauges' difference: whether or not an upper gauge needs it now,
        // a typed spacing below zero is never stored.
        const QString spacingTyped = entries.rows[SerialRow].trimmed();
        if (spacingTyped != loaded.rows[SerialRow].trimmed() &&
            toNumber(spacingTyped).value_or(0) < 0)
            return refused(asker, QStringLiteral("上下表距不能为负数！"), SerialRow);
        if (s.test.ChannelEnabled[0] == 1 || s.test.ChannelEnabled[1] == 1) {
            const QString spacing = entries.rows[SerialRow].trimmed();
            if (spacing.isEmpty())
                return refused(asker, QStringLiteral("上下表距不能为空！"), SerialRow);
            if (spacing == u"0")
                return refused(asker, QStringLiteral("上下表距不能为零！"), SerialRow);
        }
        if (typed) storeHorizontal(s, entries);
    } else {
        if (hasPrestress(s) && typed) {
            int box = -1;
            const QString why = prestressRefusal(entries.prestress, box);
            if (!why.isEmpty()) return refused(asker, why, -1, box);
        }
        if (const int row = overlongRow(entries); typed && row != -1)
            return refused(asker,
                           row == -2 ? QStringLiteral("预应力筋参数：输入内容太长，每项最多 20 个字节"
                                                      "（10 个汉字），请缩短！")
                                     : QStringLiteral("%1：输入内容太长，这一项最多 %2 个字节（%3 个"
                                                      "汉字），请缩短！")
                                           .arg(rowName(captionsOf(layout), InfoRow(row)))
                                           .arg(fieldBytesOf(InfoRow(row)))
                                           .arg(fieldBytesOf(InfoRow(row)) / 2),
                           row == -2 ? -1 : row, row == -2 ? 0 : -1);
        if (typed) {
            // A name that does not fit is refused before anything is stored.
            if (!storeProjectName(s, entries.rows[NameRow]))
                return refused(asker, QStringLiteral("工程名称太长，数据表中放不下，请缩短！"),
                               NameRow);
            storeOrdinary(s, entries, captionsOf(layout));
            SettingsRecords last = s.options.SettingsTable;
            for (int r = 0; r < InfoRowCount; ++r)
                last.setText(LastEntry[std::size_t(r)],
                             entries.rows[std::size_t(r)].trimmed().left(20));
            if (!(last == s.options.SettingsTable)) {
                s.options.SettingsTable = last;
                if (const SettingsWriteResult w = writeSettingsFile(last, settingsPath); !w.ok)
                    outcome.result.message = {
                        QStringLiteral("提示"),
                        QStringLiteral("工程信息已保存在数据中，但未能写入设置文件：%1")
                            .arg(w.error),
                        Icon::Exclamation, CommandMessage::Place::Box};
            }
        }
        if (headerText(s.test.RecordTable, HeaderItem::ReadingOrigin) == u"gg" &&
            asker.ask(QStringLiteral("提示！"),
                      QStringLiteral("当前数据为VRT7K2A传入数据，千斤顶及传感器参数只能写入原始数"
                                     "据一次！确定输入吗？"),
                      Buttons::YesNo, Answer::Yes, Icon::Information) == Answer::Yes) {
            copyJackData(s.test.RecordTable);
            if (jackDialog) jackDialog(s);
        }
    }

    if (sameStoredTest(before, s.test)) return outcome;
    s.DataModified = true;
    outcome.result.change = Change::Test;
    outcome.result.undo = UndoStep::Push;
    outcome.result.refresh = Refresh::HeaderPanel | Refresh::Menus;
    if (layout == HeaderLayout::Horizontal) outcome.result.refresh |= Refresh::Table;
    return outcome;
}

} // namespace vrt
