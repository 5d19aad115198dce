#include <algorithm>
#include <string_view>

#include "cards/table_exchange/csv_table.h"
#include "util/str/utf.h"

namespace {

enum class CsvRecordRead { record, tooLong, end };

// Finishes a field: an unquoted field that ends in a quote loses it, as files of older versions
// (x") were read.
void finishCsvField(std::vector<std::string>& fields, std::string& field, bool quoted) {
    if (!quoted && !field.empty() && field.back() == '"') field.pop_back();
    fields.push_back(std::move(field));
    field.clear();
}

// Reads the record that starts at `pos` into `fields` and moves `pos` past its line break. A
// field that starts with a double quote is quoted: separators and line breaks inside stay text,
// and two quotes in a row are one quote; what follows its closing quote is kept as it stands. A
// separator at the very end of a record adds no empty field, and an empty record has none. A
// record of more than MaxCsvLineBytes bytes (line breaks inside quotes included) is not read on.
CsvRecordRead readCsvRecord(std::string_view text, std::size_t& pos, char separator, std::vector<std::string>& fields) {
    fields.clear();
    if (pos >= text.size()) return CsvRecordRead::end;
    const std::size_t start = pos;
    std::string field;
    bool atFieldStart = true;
    bool quoted = false;
    bool inQuotes = false;
    std::size_t i = start;
    for (; i < text.size(); ++i) {
        if (i - start >= MaxCsvLineBytes + 1) return CsvRecordRead::tooLong;
        const char c = text[i];
        if (inQuotes) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (c == '\n' || c == '\r') break;
        if (c == separator) {
            finishCsvField(fields, field, quoted);
            atFieldStart = true;
            quoted = false;
            continue;
        }
        if (c == '"' && atFieldStart) {
            inQuotes = true;
            quoted = true;
        } else {
            field += c;
        }
        atFieldStart = false;
    }
    if (i - start > MaxCsvLineBytes) return CsvRecordRead::tooLong;
    if (!atFieldStart) finishCsvField(fields, field, quoted);
    // One break: LF, CR LF, or a CR alone.
    if (i < text.size()) i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    pos = i;
    return CsvRecordRead::record;
}

// The header line's separator: the semicolon when it gives more fields than the comma, else
// the comma (ties included).
char chooseCsvSeparator(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    readCsvRecord(text, pos, ',', fields);
    const std::size_t commaFields = fields.size();
    pos = 0;
    readCsvRecord(text, pos, ';', fields);
    return fields.size() > commaFields ? ';' : ',';
}

}  // namespace

bool readCsvTable(const void* data, std::size_t size, TableData& table) {
    Optional<std::string> decoded = str::decodeText(data, size);
    table.header.clear();
    table.rows.clear();
    if (!decoded) return false;
    std::string_view text = *decoded;
    // A UTF-16 file's byte-order mark comes through the decoding as U+FEFF: it is no part of the
    // first column's title.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const char separator = chooseCsvSeparator(text);

    std::vector<std::string> fields;
    std::size_t pos = 0;
    if (readCsvRecord(text, pos, separator, fields) != CsvRecordRead::record) return false;
    table.header = std::move(fields);
    for (;;) {
        const CsvRecordRead read = readCsvRecord(text, pos, separator, fields);
        if (read == CsvRecordRead::end) return true;
        if (read == CsvRecordRead::tooLong) return false;
        std::vector<TableCell>& row = table.rows.emplace_back();
        const std::size_t count = std::min(fields.size(), table.header.size());
        row.reserve(count);
        for (std::size_t i = 0; i < count; ++i) row.emplace_back(std::move(fields[i]));
    }
}
