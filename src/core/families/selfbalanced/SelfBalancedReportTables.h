// The printed tables of a self-balanced test's report that are its own: the converted data.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vrt {

class ReportDocument;
struct SessionParts;
struct StoredTest;

// The converted data as the report prints it: a row per level (its number, the equivalent
// pile-top load and displacement), or, when a parameter cannot serve, the reason it is not
// printed and no rows.
struct SelfBalancedConvertedRows {
    std::vector<QStringList> rows;
    QString refusal;
};

// Why the report prints no converted data and draws no converted curve: the first of L, Ep, Ap,
// W and γ that does not read as a number above 0, named; empty when every one does. The
// converted-data page and the converted-curve page print it alike.
QString selfBalancedConversionNote(const StoredTest& test);

// The parameters are read afresh from the header at every call; the rows are those of
// `printedSelfBalancedConversion`. Changes nothing of the open test.
SelfBalancedConvertedRows selfBalancedConvertedRows(const SessionParts& s);

// The page "转换数据": the title, the table (or the reason it is not printed) and the
// signature boxes, the whole table in one call.
void printSelfBalancedConvertedData(ReportDocument& doc, const SessionParts& s);

} // namespace vrt
