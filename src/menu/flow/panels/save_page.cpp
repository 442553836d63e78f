#include "menu/flow/panels/save_page.h"

namespace trov::menu::flow {
namespace {

constexpr std::string_view kDocumentScheme = "content://";

/// The part after the last separator of either kind.
std::string_view last_component(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

/// A dot that is not the name's first character; a leading dot marks a hidden file.
bool has_extension(std::string_view name) {
    return name.find('.', 1) != std::string_view::npos;
}

const SavePage::ExportFormat* export_format(SavePage::Op op) {
    for (const auto& format : SavePage::kExportFormats) {
        if (format.op == op) {
            return &format;
        }
    }
    return nullptr;
}

}  // namespace

std::string SavePage::export_path(const std::string& path, Op op) {
    const auto* format = export_format(op);
    if (!format || path.starts_with(kDocumentScheme) || has_extension(last_component(path))) {
        return path;
    }
    return path + std::string(format->extension);
}

}  // namespace trov::menu::flow
