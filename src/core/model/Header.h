// Header items with meaning beyond a single field: the long project name, the header version,
// the gauge channel flags, the instrument marks and the copy of the jack and sensor data.
#pragma once

#include <QString>
#include <QStringView>

namespace vrt {

struct TestDocument;
class RowTable;

// The project name to show and print: the whole long name when there is one, else the item.
QString ProjectName(const TestDocument& s);

// Stores a project name as entered: up to 30 characters in the project name item; a longer name
// is cut into pieces of 30, the first in that item and the others in the C fields of the rows
// after the readings (from row 74 when there are at most 73 readings), with "1", the first and
// the last of those rows in the long-name items. Returns false, changing nothing, when the
// pieces would not fit in the table.
bool storeProjectName(TestDocument& s, QStringView name);
// Rebuilds the long-name state from the long-name items after a file has been read.
void readProjectName(TestDocument& s);

// Header version on reading: a header older than 2.0.7 gets a raw-data copy of the pressure
// mode (and of the regression coefficients, for mode 3 or a mode that is no number) once,
// marked "2.0.0ab".
void stampHeaderVersion(TestDocument& s);
// Whether opening this header without its version text (a file that has no place for it) gives
// the version and the copies back as they are: the text is that stamp, and each copy holds the
// parameter the stamp would copy again, or nothing.
bool versionStampComesBack(const RowTable& t);
// Whether the copies the stamp makes, which the raw-data window shows, each hold the parameter
// the stamp would copy again, or nothing: then an open that stamps the header afresh shows them
// as they are.
bool stampedCopiesComeBack(const RowTable& t);

// Tests in kPa show their plate area in the item that holds a pile's length: all the bytes of
// the plate area item go there, blanks included, so nothing of what it held before is left.
void copyPlateAreaBytes(RowTable& table);

// Eight-channel raw layout: one of the load coefficients holds a number above 0 and below 20.
bool hasRawLayout8(const RowTable& table);
// A file made by the instrument: the trimmed instrument id begins with "VRT", "Vrt" or "vrt".
bool isInstrumentFile(const RowTable& table);

// The gauges in use and their header flags. A flag that is no number counts as in use, and its
// item is set to "1"; any number but 0 means in use.
void loadChannelFlags(TestDocument& s);
void storeChannelFlags(TestDocument& s);

// The one-time copy of the entered jack and sensor data into their raw-data copies, marking the
// readings "7K2A".
void copyJackData(RowTable& table);

// A record table built from readings just transferred from the instrument: marked "gg", one
// jack, and the pile, date and equipment items emptied. Without an oil-pressure column every
// row's time, load and gauges 1# to 4# are also kept as its raw reading.
void markFreshTransfer(RowTable& table, bool withOilColumn);

} // namespace vrt
