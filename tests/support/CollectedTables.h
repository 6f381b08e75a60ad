// A document writer that keeps only the tables a composed document hands it, for tests that
// check the cells the Word and RTF writers would receive.
#pragma once

#include "core/platform/DocumentSink.h"

#include <vector>

class CollectedTables : public vrt::DocumentSink {
public:
    void paragraph(const QString&, const vrt::SinkTextStyle&, double) override {}
    void textBox(const QString&, int, const QRectF&, const vrt::SinkTextStyle&, double) override {}
    void table(vrt::SinkTable t) override { tables.push_back(std::move(t)); }
    void chart(const vrt::DisplayList&, int, const QRectF&) override {}
    void picture(const QString&, int, const QRectF&) override {}
    void line(int, const QLineF&) override {}
    void pageBreak() override {}
    void pageMargins(double, double) override {}
    std::vector<vrt::SinkTable> tables;
};
