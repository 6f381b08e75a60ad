// Header panel of an opened test: captions by header layout and the header tidying of the open.
#include "core/files/HeaderPanel.h"

#include "core/family/Family.h"
#include "core/model/Session.h"

#include "core/base/GbkText.h"
#include "core/base/VbNumber.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/Header.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <utility>

namespace vrt {

namespace {

using Titles = std::array<const char16_t*, 6>;

// Every title leaves a blank before its value, as the printed headings do.
constexpr Titles AnchorTitles{u"工程名称: ", u"试验日期: ", u"流水号: ",
                              u"试验编号: ", u"锚孔直径: ", u"锚固段长度: "};
constexpr Titles PileTitles{u"工程名称: ", u"检测日期: ",  u"流水号: ",
                            u"试桩编号: ", u"桩 径(mm): ", u"桩 长(m): "};
constexpr Titles PlateTitles{u"工程名称: ", u"检测日期: ",          u"流水号: ",
                             u"试点编号: ", u"最大试验荷载(kPa): ", u"压板面积(\u33A1): "};

const Titles& titlesOf(HeaderLayout layout) {
    switch (layout) {
    case HeaderLayout::Anchor:
        return AnchorTitles;
    case HeaderLayout::Plate:
        return PlateTitles;
    case HeaderLayout::Horizontal:
    case HeaderLayout::Pile:
        break;
    }
    return PileTitles;
}

// A character the code page writes in two bytes: every Chinese character, full-width signs.
bool holdsDoubleByteChar(const QString& text) {
    const QByteArray bytes = encodeGbk(text);
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x81 && b <= 0xfe;
    });
}

// Tests in kPa show the plate area (two decimals) and the maximum test load (the number its item
// begins with; empty for 0) in the items that hold a pile's length and diameter.
void alignPlateItems(RowTable& t) {
    const QString area = headerText(t, HeaderItem::PlateArea);
    if (headerText(t, HeaderItem::LengthOrPlateArea) != area)
        setHeaderText(t, HeaderItem::LengthOrPlateArea,
                      formatNumber(toNumber(area).value_or(1.0), QStringView(u"0.00")));
    const double maxTestLoad = leadingNumber(headerText(t, HeaderItem::MaxTestLoad));
    setHeaderText(t, HeaderItem::DiameterOrMaxLoad,
                  maxTestLoad == 0 ? QString() : doubleText(maxTestLoad));
}

// A damaged project name or serial number is set aside first, so that no damaged text moves. A
// serial number holding Chinese characters is a project name entered in the wrong item: it moves
// into the project name, but only when that holds no name, so no name is ever overwritten.
void tidyNameAndSerial(StoredTest& test) {
    RowTable& t = test.RecordTable;
    setAsideDamagedText(test, HeaderItem::ProjectName);
    setAsideDamagedText(test, HeaderItem::SerialNumber);
    const QString serial = headerText(t, HeaderItem::SerialNumber);
    if (headerText(t, HeaderItem::ProjectName).isEmpty() && holdsDoubleByteChar(serial)) {
        setHeaderText(t, HeaderItem::ProjectName, serial);
        setHeaderText(t, HeaderItem::SerialNumber, u"");
    }
}

} // namespace

HeaderLayout headerLayoutOf(const StoredTest& test) {
    if (isAnchorStandard(test.StandardCode) || isAnchorCategory(test.TestTypeCode))
        return HeaderLayout::Anchor;
    return test.LoadInKn ? HeaderLayout::Pile : HeaderLayout::Plate;
}

HeaderLayout ownHeaderLayout(const Family& family) {
    if (family.header.anchorHeader) return HeaderLayout::Anchor;
    return family.header.plateLoads ? HeaderLayout::Plate : HeaderLayout::Pile;
}

std::array<QString, 6> headerTitles(HeaderLayout layout) {
    std::array<QString, 6> titles;
    const Titles& texts = titlesOf(layout);
    for (std::size_t k = 0; k < titles.size(); ++k) titles[k] = QString::fromUtf16(texts[k]);
    return titles;
}

void prepareHeaderPanel(Session& s) {
    RowTable& t = s.test.RecordTable;
    // Reports of anchor tests have their page header at the left; the user's print setting
    // stays as it is for the tests that come after.
    if (headerLayoutOf(s.test) == HeaderLayout::Anchor)
        s.test.PageHeaderCentred = false;
    else
        s.test.PageHeaderCentred.reset();
    if (!s.test.LoadInKn) alignPlateItems(t);
    tidyNameAndSerial(s.test);
    readProjectName(s);
    setAsideDamagedTexts(s.test);
    const int slot = s.view.CompareCount - 1;
    if (slot >= 0 && slot < static_cast<int>(s.view.CompareSlotNames.size()))
        s.view.CompareSlotNames[static_cast<std::size_t>(slot)] =
            headerText(t, HeaderItem::PileOrTestNumber);
}

void fillPlateMaxLoad(Session& s) {
    RowTable& t = s.test.RecordTable;
    if (!s.test.LoadInKn && headerText(t, HeaderItem::DiameterOrMaxLoad).isEmpty())
        setHeaderText(t, HeaderItem::DiameterOrMaxLoad, singleText(s.derived.MaxLoad));
}

HeaderPanel finishHeaderPanel(Session& s) {
    fillPlateMaxLoad(s);
    return headerPanelOf(s);
}

HeaderPanel headerPanelOf(const SessionParts& s) {
    if (const auto own = familyOf(s.test).header.ownPanel) return own(s.test);
    const RowTable& t = s.test.RecordTable;
    const HeaderLayout layout = headerLayoutOf(s.test);
    const Titles& titles = titlesOf(layout);
    QString size = headerText(t, HeaderItem::LengthOrPlateArea);
    if (layout == HeaderLayout::Plate) {
        if (const auto area = toNumber(size)) size = formatNumber(*area, QStringView(u"#0.00"));
    }
    const QString values[6] = {
        ProjectName(s),
        headerText(t, HeaderItem::TestDate) + headerText(t, HeaderItem::TestDateContinued),
        headerText(t, HeaderItem::SerialNumber),
        headerText(t, HeaderItem::PileOrTestNumber),
        headerText(t, HeaderItem::DiameterOrMaxLoad),
        size,
    };
    HeaderPanel panel;
    for (std::size_t k = 0; k < panel.captions.size(); ++k)
        panel.captions[k] = QString::fromUtf16(titles[k]) + values[k];
    panel.toolTip = values[0];
    return panel;
}

bool pageHeaderCentred(const SessionParts& s) {
    return s.test.PageHeaderCentred.value_or(
        s.options.SettingsTable.flag(Setting::PageHeaderCentred));
}

} // namespace vrt
