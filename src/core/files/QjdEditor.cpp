// The jack and sensor parameter file window's list: New, Open, delete and store, each change
// written to the file at once and the list kept equal to what the file holds.
#include "core/files/QjdEditor.h"

#include "core/app/ProgramTitle.h"
#include "core/base/VbNumber.h"
#include "core/platform/Asker.h"

#include <QFileInfo>

namespace vrt {

namespace {

const QString QjdFilter = QStringLiteral("All files(*.*)|*.*|qjd| *.qjd|*.|*.");
constexpr int QjdFilterIndex = 2;

// The same Type number has a different meaning in each grid, so the caller says which one is being
// filled. Only 0 picks the first name; a stored Type of 7 still gets the second one.
QString typeText(const QjdRecord& r, bool jack) {
    if (jack) return r.Type == 0 ? QStringLiteral("单油路") : QStringLiteral("双油路");
    return r.Type == 0 ? QStringLiteral("力传感器") : QStringLiteral("油压传感器");
}

} // namespace

QString qjdGeneralText(float value) {
    return singleText(value);
}

QString qjdDecimalText(float value) {
    return formatNumber(value, QStringView(u"##0.000##"));
}

// The members change only after the empty file has been written. A cancelled dialog, a wrong name,
// a declined question or a failed write therefore leaves the earlier file and its list in hand.
bool QjdEditor::newFile(Asker& asker) {
    QString path = asker.saveFileName(QStringLiteral("新建"), QjdFilter, QStringLiteral("qjd"),
                                      QjdFilterIndex);
    if (path.isEmpty()) return false;
    // The proposed name is taken as proposed: its file ending is added, as a dialog would.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".qjd");
    // The whole file name is compared, with case counting. A typed "qjd" passes because the ending
    // was added above, while "jack1.qjd" and "QJD.qjd" are refused.
    if (QFileInfo(path).fileName() != u"qjd.qjd") {
        asker.tell(QStringLiteral("警告！"), QStringLiteral("文件名需存为qjd，请重新输入！"),
                   Icon::None);
        return false;
    }
    // The records of an existing file would be gone for good.
    if (QFileInfo::exists(path) &&
        asker.ask(QStringLiteral("提示"),
                  QStringLiteral("文件%1已存在，新建将清除其中的全部记录，是否替换？").arg(path),
                  Buttons::YesNo, Answer::No, Icon::Question) != Answer::Yes)
        return false;
    // No records and no tail make a file of zero bytes. openPath answers such a file with its
    // empty-file message until a record has been stored in it.
    if (const auto failure = writeQjdFile(path, {})) {
        asker.tell(QStringLiteral("提示"), *failure, Icon::Exclamation);
        return false;
    }
    path_ = path;
    records_.clear();
    // The part record of the file opened before must go too, or the next rewrite would append it
    // to the new file.
    trailing_.clear();
    return true;
}

bool QjdEditor::open(Asker& asker) {
    const QString path = asker.openFileName(QStringLiteral("打开文件"), QjdFilter, QjdFilterIndex);
    if (path.isEmpty()) return false;
    return openPath(path, asker);
}

// Every refusal returns before a member is assigned, so a failed open keeps the previous file in
// hand and editable.
bool QjdEditor::openPath(const QString& path, Asker& asker) {
    const QFileInfo info(path);
    // This test precedes the one on the ending, so an empty file of any name is reported as empty.
    // A path that does not exist is no file here and passes on to the later checks.
    if (info.isFile() && info.size() == 0) {
        asker.tell(QStringLiteral("提示"), QStringLiteral("当前文件为空！"), Icon::Exclamation);
        return false;
    }
    if (!path.endsWith(u"qjd")) {
        asker.tell(QStringLiteral("提示"), QStringLiteral("只能打开扩展名为qjd的参数文件。"),
                   Icon::Exclamation);
        return false;
    }
    QString why;
    const auto read = readQjdFile(path, &why);
    if (!read) {
        asker.tell(QStringLiteral("提示"), QStringLiteral("无法打开文件%1：%2").arg(path, why),
                   Icon::Exclamation);
        return false;
    }
    // List, tail and path are replaced together because rewrite writes the first two to the third;
    // a mix of two files would overwrite one with the other's data.
    records_ = read->records;
    trailing_ = read->tail;
    path_ = path;
    if (read->trailingBytes > 0)
        asker.tell(QStringLiteral("提示"),
                   QStringLiteral("文件末尾有%1字节不足一条记录，未列出；"
                                  "修改记录时这些字节原样留在文件末尾。")
                       .arg(read->trailingBytes),
                   Icon::Exclamation);
    return true;
}

// The number shown counts within one grid, while `position` is the index in the whole list that
// remove and store expect. With a jack, a sensor and a jack in the file, the jack grid shows 1 and
// 2 for positions 0 and 2.
std::vector<QjdGridRow> QjdEditor::rows(bool jacks) const {
    std::vector<QjdGridRow> out;
    for (std::size_t p = 0; p < records_.size(); ++p) {
        const QjdRecord& r = records_[p];
        if ((r.Kind == 0) != jacks) continue;
        QjdGridRow row;
        row.position = int(p);
        row.cells << QString::number(out.size() + 1) << r.Number.text() << typeText(r, jacks)
                  << qjdGeneralText(r.Value1);
        // Both branches add three cells to the four above, so a row has seven cells in either
        // grid; a sensor's last two stay empty.
        if (jacks)
            row.cells << qjdGeneralText(r.Value2) << qjdDecimalText(r.Value3)
                      << qjdDecimalText(r.Value4);
        else
            row.cells << qjdDecimalText(r.Value2) << QString() << QString();
        out.push_back(row);
    }
    return out;
}

bool QjdEditor::remove(int position, Asker& asker) {
    if (!hasFile() || position < 0 || position >= int(records_.size())) return false;
    if (asker.ask(QStringLiteral("提示！"), QStringLiteral("是否确认删除本条数据？"),
                  Buttons::YesNo, Answer::Yes, Icon::Information) != Answer::Yes)
        return false;
    // The copy must be taken before the erase, since rewrite restores it when the file cannot be
    // written.
    const std::vector<QjdRecord> before = records_;
    records_.erase(records_.begin() + position);
    if (const auto failure = rewrite(before)) {
        asker.tell(QStringLiteral("提示"), QStringLiteral("%1\n记录未删除。").arg(*failure),
                   Icon::Exclamation);
        return false;
    }
    asker.tell(programTitle(), QStringLiteral("删除成功！"), Icon::None);
    return true;
}

// An empty result means success. The early returns leave the list unchanged, and a failed write is
// undone by rewrite.
std::optional<QString> QjdEditor::store(std::optional<int> position, const QjdRecord& record) {
    if (!hasFile()) return QStringLiteral("请先新建或打开参数文件。");
    const std::vector<QjdRecord> before = records_;
    if (position) {
        if (*position < 0 || *position >= int(records_.size()))
            return QStringLiteral("要修改的记录不在参数文件中。");
        records_[std::size_t(*position)] = record;
    } else {
        // The limit applies to additions only: with 3000 records one more is taken, with 3001
        // none, yet an existing record can still be replaced.
        if (int(records_.size()) >= QjdCapacity)
            return QStringLiteral("参数文件已有%1条记录，不能再添加！").arg(QjdCapacity);
        records_.push_back(record);
    }
    return rewrite(before);
}

// Callers change the list first and pass the state from before the change.
std::optional<QString> QjdEditor::rewrite(const std::vector<QjdRecord>& before) {
    // The kept tail is shorter than one record, so placing it after the records does not alter how
    // many whole ones the next read finds.
    auto failure = writeQjdFile(path_, records_, trailing_);
    if (failure) records_ = before; // the file still holds the old list
    return failure;
}

} // namespace vrt
