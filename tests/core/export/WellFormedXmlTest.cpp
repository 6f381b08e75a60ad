// The well-formedness check of the written packages' XML: what XML 1.0 with namespaces allows
// passes, every kind of fault is found at its line and column, and a document read in pieces
// split anywhere (inside a tag, a reference, a character) is judged as it is whole.
#include "core/export/WellFormedXml.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The check of `xml` fed in pieces of `piece` bytes (0: whole).
std::optional<XmlProblem> checkedInPieces(const QByteArray& xml, int piece) {
    WellFormedXml check;
    const int step = piece > 0 ? piece : std::max<int>(1, xml.size());
    for (qsizetype at = 0; at < xml.size(); at += step)
        if (!check.feed(xml.constData() + at, std::min<qsizetype>(step, xml.size() - at)))
            return check.problem();
    check.finish();
    return check.problem();
}

// Whole, byte by byte, and in two pieces split at every place: the same verdict and place.
void expectSameInEveryPiece(const QByteArray& xml, const std::optional<XmlProblem>& whole) {
    std::vector<int> pieces{1, 2, 3, 7};
    for (int piece : pieces) {
        const std::optional<XmlProblem> p = checkedInPieces(xml, piece);
        ASSERT_EQ(p.has_value(), whole.has_value()) << "pieces of " << piece;
        if (p) {
            EXPECT_EQ(p->line, whole->line) << "pieces of " << piece;
            EXPECT_EQ(p->column, whole->column) << "pieces of " << piece;
        }
    }
    for (qsizetype split = 1; split < xml.size(); ++split) {
        WellFormedXml check;
        if (check.feed(xml.constData(), split))
            check.feed(xml.constData() + split, xml.size() - split);
        if (!check.problem()) check.finish();
        ASSERT_EQ(check.problem().has_value(), whole.has_value()) << "split at " << split;
        if (whole) {
            EXPECT_EQ(check.problem()->column, whole->column) << "split at " << split;
        }
    }
}

} // namespace

TEST(WellFormedXml, WhatXmlAllowsPasses) {
    const char* const documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"urn:w\" xmlns:r=\"urn:r\"><w:body><w:p><w:r>"
        "<w:t xml:space=\"preserve\">ZH-17 &amp; &lt;荷载&gt; &quot;&apos; &#65;&#x4E2D;𠀀 a>b "
        "]</w:t>"
        "</w:r></w:p><w:tbl r:id='x &gt; y' w:a=\"中>\t\"/></w:body></w:document>\n",
        "\xEF\xBB\xBF<?xml version='1.0'?><root/>",
        "<!-- before --><?app data?><a xmlns=\"urn:d\"><b><![CDATA[<not> & markup]]></b>text</a>"
        "<!-- after -->\n",
        // A prefix declared again below, and used only where it is declared.
        "<a xmlns:p=\"urn:1\"><p:b xmlns:p=\"urn:2\"/><c xmlns:q=\"urn:3\"><q:d/></c><p:e/></a>",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        const QByteArray xml(text);
        const std::optional<XmlProblem> whole = checkedInPieces(xml, 0);
        EXPECT_FALSE(whole) << whole->reason.toStdString();
        expectSameInEveryPiece(xml, whole);
    }
}

TEST(WellFormedXml, EveryFaultIsFoundWhereItIs) {
    const struct {
        const char* xml;
        int line, column;   // of the fault
        const char* reason; // part of the reason
    } cases[] = {
        {"<a><b></a></b>", 1, 7, "不配"},
        {"<a>\n<b>\nx</c></b></a>", 3, 2, "不配"},
        {"<a>ZH-17\x01</a>", 1, 9, "字符"},
        {"<a>\xC3</a>", 1, 4, "UTF-8"},
        {"<a>\xEF\xBF\xBE</a>", 1, 4, "字符"}, // U+FFFE
        {"<a>\xED\xA0\x80</a>", 1, 4, "字符"}, // a surrogate
        {"<a>x &nbsp; y</a>", 1, 6, "&nbsp;"},
        {"<a>&#1;</a>", 1, 4, "&#1;"},
        {"<a>x ]]> y</a>", 1, 6, "]]>"},
        {"<a/>tail", 1, 5, "根元素之外"},
        {"<a/><b/>", 1, 5, "根元素之后"},
        {"<a><b>", 1, 7, "不完整"},
        {"", 1, 1, "没有根元素"},
        {"<!DOCTYPE a><a/>", 1, 1, "文档类型"},
        {"<a/><?xml version=\"1.0\"?>", 1, 5, "XML 声明"},
        {"<?xml version=\"1.0\" encoding=\"GBK\"?><a/>", 1, 1, "UTF-8"},
        {"<a><!-- x -- y --></a>", 1, 11, "--"},
        {"<a b=c/>", 1, 6, "引号"},
        {"<a b=\"<\"/>", 1, 7, "不能有的字符"},
        {"<a b=\"1\" b=\"2\"/>", 1, 10, "重复"},
        {"<a b=\"1\"c=\"2\"/>", 1, 9, "空格"},
        {"<w:a/>", 1, 2, "w 没有声明"},
        {"<a xmlns:w=\"u\"><w:b/></a><!-- -->", 0, 0, nullptr}, // declared: passes
        {"<a><w:b xmlns:w=\"u\"/><w:c/></a>", 1, 23, "w 没有声明"},
        {"<a w:b=\"1\"/>", 1, 1, "w 没有声明"},
        // A tag read before, once its prefix's scope has ended.
        {"<a xmlns:p=\"u\"><c xmlns:q=\"v\"><q:d/><q:d/></c><q:d/></a>", 1, 48, "q 没有声明"},
        {"<a:b:c xmlns:a=\"u\"/>", 1, 2, "不合规"},
        {"<a xmlns:p=\"\"/>", 1, 1, "命名空间声明"},
        {"</a>", 1, 1, "没有对应的开始标记"},
        {"<a>x</a >", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const QByteArray xml(c.xml);
        const std::optional<XmlProblem> whole = checkedInPieces(xml, 0);
        if (!c.reason) {
            EXPECT_FALSE(whole) << whole->reason.toStdString();
            continue;
        }
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->line, c.line);
        EXPECT_EQ(whole->column, c.column);
        EXPECT_TRUE(whole->reason.contains(QString::fromUtf8(c.reason)))
            << whole->reason.toStdString();
        expectSameInEveryPiece(xml, whole);
    }
}
