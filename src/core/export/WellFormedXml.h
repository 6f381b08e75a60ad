// Whether XML read piece by piece is well-formed, at the speed of a scan: the check that every
// written Word and Excel package passes before its export is called done, for parts of hundreds
// of megabytes (a batch document). It holds XML 1.0 with namespaces as the word processors read
// it: one root element, tags that close in order, attributes quoted and not repeated, prefixes
// declared, references to the five predefined entities or to characters, comments, CDATA
// sections and processing instructions, only characters XML may carry; UTF-8 only, and no
// document type declaration (a package part never has one).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrt {

struct XmlProblem {
    qint64 line = 1, column = 1; // from 1; columns count characters
    QString reason;
};

class WellFormedXml {
public:
    // The next piece of the document (a piece may end anywhere, even inside a character); false
    // once a problem was found.
    bool feed(const char* data, std::size_t size);
    // The document ends here: anything left open is a problem. False when there is one.
    bool finish();
    const std::optional<XmlProblem>& problem() const { return problem_; }

private:
    enum class Place { BeforeRoot, InRoot, AfterRoot };
    struct Binding {
        std::string prefix;
        int depth = 0;
    };
    struct Attribute {
        std::string_view name, value;
        const char* colon = nullptr; // the name's first colon
        bool colons = false;         // a second colon follows
        bool declaration = false;    // xmlns or xmlns:prefix
    };
    // Reads from `begin` as far as whole constructs go; returns where it stopped (the start of
    // one that needs more, or `end`), or nullptr after a problem.
    const char* parse(const char* begin, const char* end, bool last);
    const char* startTag(const char* p, const char* end);
    const char* readStartTag(const char* p, const char* end);
    static std::size_t tagSlot(std::string_view tag);
    const char* endTag(const char* p, const char* end);
    // The element open last ends; reading goes on at `after`.
    const char* closeElement(const char* after);
    void openElement(std::string_view name);
    std::string_view lastOpen() const;
    const char* markupDeclaration(const char* p, const char* end, bool last);
    const char* instruction(const char* p, const char* end);
    bool declared(std::string_view prefix);
    // Line and column at `at`, reading on from the buffer's start.
    void advance(const char* from, const char* to);
    void fail(const char* from, const char* at, const QString& reason);

    std::optional<XmlProblem> problem_;
    Place place_ = Place::BeforeRoot;
    bool bomChecked_ = false; // a byte order mark may only open the document
    qint64 read_ = 0;         // bytes read before the piece being parsed
    bool atStart_ = false;    // the markup being read opens the document (its declaration)
    std::string pending_;     // the start of a construct that the next piece completes
    // The names of the open elements one after the other, and where each ends.
    std::string openNames_;
    std::vector<std::size_t> openEnds_;
    std::size_t depth_ = 0;
    std::vector<Binding> bindings_;
    std::string knownPrefix_; // the last prefix found declared; cleared when bindings change
    bool prefixKnown_ = false;
    std::vector<Attribute> attributes_;
    // Start tags read whole and found well-formed, by their bytes, for the namespace scope they
    // were read in (it changes with every declaration that comes or goes).
    static constexpr std::size_t KnownTags = 1024;
    static constexpr std::ptrdiff_t MaxKnownTag = 160;
    struct KnownTag {
        std::string bytes;
        std::size_t nameLength = 0;
        bool selfClosing = false;
        std::uint64_t scope = 0;
    };
    std::vector<KnownTag> knownTags_ = std::vector<KnownTag>(KnownTags);
    std::uint64_t scope_ = 1; // never 0, the scope of no tag read
    std::size_t lastNameLength_ = 0;
    bool lastDeclared_ = false;
    qint64 line_ = 1, column_ = 1;
};

} // namespace vrt
