#pragma once
// What the fuzz targets do with one input, shared with the replay test that runs the seed
// corpus in the ordinary test suite. Each body runs a reader over arbitrary bytes and traps
// when one of the reader's promises breaks; the sanitizers catch everything else.
#include "platform/Cp1252.h"
#include "chart/ChartFile.h"
#include "content/DataFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuzzbodies {

inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The chart reader: every record up to an end record or an incomplete one, never past the end.
inline void chartFile(const std::uint8_t* data, std::size_t size)
{
    // The input's own bytes, not a copy: a QByteArray copy keeps a terminator past the end,
    // where a read one byte too far would go unseen.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    const QList<chartfile::ShapeRecord> records = chartfile::decodeChart(bytes);
    require(static_cast<std::size_t>(records.size()) * chartfile::kFixedBytes <= size);
    // The count the file reader bounds a chart by is the number of records decoded.
    require(chartfile::countRecords(bytes, bytes.size()) == records.size());
    require(chartfile::countRecords(bytes, 0) == std::min<qsizetype>(records.size(), 1));
    const auto count = static_cast<int>(records.size());
    for (const chartfile::Link& link : chartfile::linksOf(records)) {
        require(link.from >= 1 && link.from <= count);
        require(link.to >= 1 && link.to <= count);
    }
    for (const chartfile::ShapeRecord& r : records) {
        require(!r.isEndRecord());
        chartfile::parseColor(r.fillColor);
        chartfile::parseColor(r.foreColor);
    }
    // Writing what was read gives a chart of as many nodes (the writer never ends a chart early).
    require(chartfile::decodeChart(chartfile::encodeChart(records)).size() == records.size());
}

// Codes as the readers take them.
template <std::size_t N>
std::array<QString, N> latin1Strings(const std::array<const char*, N>& codes)
{
    std::array<QString, N> strings;
    for (std::size_t i = 0; i < N; ++i)
        strings[i] = QString::fromLatin1(codes[i]);
    return strings;
}

// Every data-file reader over the input taken as the file's bytes.
inline void dataFile(const std::uint8_t* data, std::size_t size)
{
    // Each input decoded into a buffer of exactly its size, so that a read past the end of the
    // text leaves the allocation and the address sanitizer sees it (a QString keeps a
    // terminator past its end, and a reused one the stale tail of a longer input).
    const auto length = static_cast<qsizetype>(size);
    const QString decoded = cp1252::decode(reinterpret_cast<const char*>(data), length);
    const std::unique_ptr<QChar[]> exact(new QChar[size]);
    std::copy_n(decoded.constData(), length, exact.get());
    const QString text = QString::fromRawData(exact.get(), length);
    // Made once rather than for every input.
    static const auto topicCodes = latin1Strings(datafile::kTopicCodes);
    static const auto categoryCodes = latin1Strings(datafile::kCategoryCodes);
    // A file that passes the damage checks keeps the bounds every reader relies on.
    const bool whole = datafile::damage(text).isEmpty();
    int lookups = 0;
    for (const QString& code : topicCodes) {
        const QStringList captions = datafile::topicMenuCaptions(text, code);
        require(!captions.isEmpty());
        require(!whole || captions.size() <= datafile::kMaxTopicsPerList + 2);
        for (const QString& title : captions) {
            if (++lookups > 64)
                break;
            const QString shown = datafile::topicText(text, title);
            require(title.isEmpty() ? shown.isEmpty() : shown.startsWith(title));
        }
    }
    require(datafile::caseStudyTitles(text).size() <= datafile::kCaseStudyButtons);
    datafile::demoSection(text);
    const QStringList index = datafile::sectionIndex(text);
    for (const QString& code : categoryCodes) {
        const QStringList sections = datafile::categorySections(index, code);
        require(sections.size() <= datafile::kSectionsPerCategory);
    }
    for (qsizetype i = 0; i < index.size() && i < 64; ++i) {
        const QString section = datafile::sectionText(text, index[i]);
        datafile::properCase(datafile::sectionTitle(section));
    }
}

} // namespace fuzzbodies
