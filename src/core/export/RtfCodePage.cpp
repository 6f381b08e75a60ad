// The code-page repair of an RTF file: font table range, escape runs, \uN output.
#include "core/export/RtfCodePage.h"

#include "core/base/GbkText.h"
#include "core/base/SafeWrite.h"

#include <QFile>
#include <QFileInfo>

namespace vrt {

namespace {

// Copies RTF bytes into a new buffer in one forward pass, changing two header control words and
// turning hex escapes into Unicode ones. The font table's range is found first, and bytes inside
// it bypass every rewrite. Consecutive escapes are gathered before decoding, because a GBK
// character can span two of them.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool escapeAt(const QByteArray& b, qsizetype pos) {
    return pos + 3 < b.size() && b[pos] == '\\' && b[pos + 1] == '\'' &&
           hexDigit(b[pos + 2]) >= 0 && hexDigit(b[pos + 3]) >= 0;
}

// The "{" that opens the group holding "\fonttbl" up to its closing "}"; escaped braces do not
// count. Empty when there is no font table.
std::pair<qsizetype, qsizetype> fontTableRange(const QByteArray& b) {
    const qsizetype at = b.indexOf("\\fonttbl");
    // With no table, or no byte before it for a brace, the range -1 to -1 contains no position.
    if (at <= 0) return {-1, -1};
    qsizetype start = at - 1;
    while (start > 0 && b[start] != '{') --start;
    int depth = 0;
    for (qsizetype i = start; i < b.size(); ++i) {
        if (b[i] == '\\') {
            // Steps over the escaped byte, so \{ and \} leave the depth alone.
            ++i;
        } else if (b[i] == '{') {
            ++depth;
        } else if (b[i] == '}') {
            if (--depth == 0) return {start, i + 1};
        }
    }
    // A group that never closes runs to the end of the file, all of it then copied unchanged.
    return {start, b.size()};
}

} // namespace

QByteArray fixRtfCodePage(const QByteArray& in) {
    const auto [fontStart, fontEnd] = fontTableRange(in);
    QByteArray out;
    out.reserve(in.size() * 2 + 64);
    QByteArray run;
    qsizetype i = 0;
    while (i < in.size()) {
        if ((i >= fontStart && i < fontEnd) || in[i] != '\\') {
            out += in[i++];
            continue;
        }
        if (in.mid(i, 12) == "\\ansicpg1252") {
            out += "\\ansicpg936";
            i += 12;
        } else if (in.mid(i, 12) == "\\deflang1033") {
            out += "\\deflang2052";
            i += 12;
        } else if (escapeAt(in, i)) {
            run.clear();
            while (escapeAt(in, i) && !(i >= fontStart && i < fontEnd)) {
                run += char(hexDigit(in[i + 2]) * 16 + hexDigit(in[i + 3]));
                i += 4;
            }
            const QString text = decodeGbk(run);
            // A run that decodes to nothing is written back as escapes, keeping its byte values.
            if (text.isEmpty()) {
                for (char c : run)
                    out +=
                        "\\'" + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
            } else {
                // RTF takes a signed 16-bit number here, so U+FF0C is written as -244; the "?" is
                // what readers without Unicode support show.
                for (QChar ch : text) out += "\\u" + QByteArray::number(qint16(ch.unicode())) + '?';
            }
        } else {
            out += in[i++];
        }
    }
    return out;
}

std::optional<QString> fixRtfCodePageFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取文件 %1").arg(path);
    const QByteArray bytes = file.readAll();
    // Closed before the same path is written, since Windows can refuse to replace an open file.
    file.close();
    if (bytes.isEmpty()) return std::nullopt;
    if (const auto failure = writeFileSafely(path, fixRtfCodePage(bytes))) return failure->text();
    return std::nullopt;
}

} // namespace vrt
