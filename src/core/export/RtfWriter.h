// The report as an RTF document of our own making, from the same flow as the DOCX writer:
// Chinese code page 936 declared, every character outside ASCII written as \uN?, tables as rows
// of \cellx cells with their merges and ruling, charts as \pict pictures in their cells, the
// page set-up, header and footer, page breaks and the sections of the chart pages.
#pragma once

#include "core/export/SinkFlow.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vrt {

class RtfWriter : public SinkFlow {
public:
    explicit RtfWriter(ChartEncoder encoder) : SinkFlow(std::move(encoder)) {}

    // The whole document (ASCII only).
    QByteArray document(const DocumentPageSetup& setup);
    // Written through the safe write: nothing on success, else why it failed (naming the path).
    std::optional<QString> save(const QString& path, const DocumentPageSetup& setup);

    // The flow's pictures and the footer's signature pictures written with the document.
    int pictureCount() const { return static_cast<int>(pictures().size()) + footerPictures_; }

private:
    int footerPictures_ = 0;
};

// What makes `rtf` no document a reader opens whole: nothing when it starts with "{\rtf", holds
// only ASCII text characters and line breaks, and its groups close exactly at its end; else
// what is wrong, in the program's words.
std::optional<QString> rtfDocumentProblem(const QByteArray& rtf);

// The picture group of a picture file's bytes: "\emfblip", "\pngblip", "\jpegblip", "\wmetafile8"
// (the placeable header taken off), "\dibitmap0" (the file header taken off), with its size goal
// in twips. Empty for a kind RTF cannot carry.
QString rtfPictureGroup(const QByteArray& bytes, const QString& kind, double width, double height);

} // namespace vrt
