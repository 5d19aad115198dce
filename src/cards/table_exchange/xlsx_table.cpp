#include "cards/table_exchange/xlsx_table.h"

#include <stdlib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>

#include "gui/root.h"
#include "util/error.h"
#include "util/float_to_int.h"
#include "util/fs/file.h"

namespace {

// A directory only this process can enter (mkdtemp makes it 0700), removed with its contents
// when the object goes, whether the workbook was written or not.
class PrivateXlsxDirectory {
public:
    PrivateXlsxDirectory() {
        // TMPDIR when set, as mktemp does, else /tmp.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) throwErrorText("No temporary directory for the XLSX file: {}", error.message());
        std::string pattern = (base / "orvanta-xlsx-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throwErrorText("Cannot create a temporary directory for the XLSX file in {}", base.string());
        path_ = std::move(pattern);
    }
    ~PrivateXlsxDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateXlsxDirectory(const PrivateXlsxDirectory&) = delete;
    PrivateXlsxDirectory& operator=(const PrivateXlsxDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

u32 xlsxChannel(float value) { return static_cast<u32>(static_cast<u64>(truncateToInt64(value * 255.0f)) & 0xFFu); }

lxw_format* makeXlsxCellFormat(lxw_workbook* workbook, u32 fill, u32 text) {
    lxw_format* format = workbook_add_format(workbook);
    format_set_bg_color(format, fill);
    format_set_font_color(format, text);
    format_set_align(format, LXW_ALIGN_CENTER);
    // The library's "not set": the spreadsheet's automatic border colour.
    format_set_border_color(format, LXW_COLOR_UNSET);
    format_set_border(format, LXW_BORDER_THIN);
    return format;
}

void writeXlsxCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TableCell& cell, lxw_format* format) {
    // A cell the library refuses (past its last row or column, a text too long) stays missing.
    if (const std::string* text = std::get_if<std::string>(&cell)) {
        if (text->empty())
            worksheet_write_blank(sheet, row, column, format);
        else
            worksheet_write_string(sheet, row, column, text->c_str(), format);
    } else if (const double* number = std::get_if<double>(&cell)) {
        worksheet_write_number(sheet, row, column, *number, format);
    } else {
        worksheet_write_blank(sheet, row, column, format);
    }
}

}  // namespace

u32 packXlsxColour(float r, float g, float b) { return xlsxChannel(r) << 16 | xlsxChannel(g) << 8 | xlsxChannel(b); }

XlsxTableColours xlsxTableColours(const TableExportStyle& style, const gui::Root& root) {
    const Vec4f accent = root.getColor("accent");
    const Vec3f header = style.headerColor ? *style.headerColor : Vec3f{accent.x, accent.y, accent.z};
    const Vec4f bodyFill = root.getColor("background_light");
    const Vec4f bodyText = root.getColor("light");
    return {packXlsxColour(header.x, header.y, header.z), packXlsxColour(bodyFill.x, bodyFill.y, bodyFill.z),
            packXlsxColour(bodyText.x, bodyText.y, bodyText.z)};
}

void writeXlsxTableFile(const TableData& table, const TableExportStyle& style, const XlsxTableColours& colours,
                        const std::string& path, const std::string& workDirectory) {
    std::string tmpdir = workDirectory;
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.empty() ? nullptr : tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (!workbook) throwErrorText("XLS error code {}", static_cast<int>(LXW_ERROR_MEMORY_MALLOC_FAILED));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);

    if (!table.rows.empty() && !table.rows.front().empty()) {
        const std::size_t columns = std::min<std::size_t>(table.rows.front().size(), LXW_COL_MAX);
        worksheet_set_column_pixels(sheet, 0, static_cast<lxw_col_t>(columns - 1), 100, nullptr);
    }
    lxw_format* headerFormat = makeXlsxCellFormat(workbook, colours.headerFill, LXW_COLOR_UNSET);
    lxw_format* bodyFormat = makeXlsxCellFormat(workbook, colours.bodyFill, colours.bodyText);

    // Column numbers are 16 bits wide in the library: cells past its last column are dropped
    // here rather than wrapped onto the first ones.
    for (std::size_t i = 0; i < table.header.size() && i < LXW_COL_MAX; ++i) {
        if (style.emptyCorner && i == 0) continue;
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(i), table.header[i].c_str(), headerFormat);
    }
    for (std::size_t k = 0; k < table.rows.size() && k + 1 < LXW_ROW_MAX; ++k) {
        const std::vector<TableCell>& row = table.rows[k];
        for (std::size_t i = 0; i < row.size() && i < LXW_COL_MAX; ++i) {
            lxw_format* format = style.firstColumnAsHeader && i == 0 ? headerFormat : bodyFormat;
            writeXlsxCell(sheet, static_cast<lxw_row_t>(k + 1), static_cast<lxw_col_t>(i), row[i], format);
        }
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) throwErrorText("XLS error code {}", static_cast<int>(error));
}

std::vector<u8> writeXlsxTable(const TableData& table, const TableExportStyle& style, const gui::Root& root) {
    const XlsxTableColours colours = xlsxTableColours(style, root);
    PrivateXlsxDirectory directory;
    const std::string path = directory.path() + "/table.xlsx";
    writeXlsxTableFile(table, style, colours, path, directory.path());
    File file;
    bool error = !file.open(path, "rb");
    uniqdata<unsigned char> bytes;
    if (!error) bytes = file.readAll(&error);
    if (error) throwErrorText("Cannot read back the XLSX file {}", path);
    return std::vector<u8>(bytes.data(), bytes.data() + bytes.size());
}
