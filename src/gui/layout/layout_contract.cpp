#include "gui/layout/layout_contract.h"

#include <algorithm>

#include "gui/layout/layout_fetch.h"

namespace gui {

namespace {

LayoutFetchObserver& fetchObserver() {
    static LayoutFetchObserver observer;
    return observer;
}

}  // namespace

void LayoutContracts::add(LayoutContract contract) { contracts_.push_back(std::move(contract)); }

bool LayoutContracts::covers(std::string_view file) const {
    return std::any_of(contracts_.begin(), contracts_.end(),
                       [file](const LayoutContract& contract) { return contract.file == file; });
}

bool LayoutContracts::declares(std::string_view file, std::string_view id, std::optional<WidgetType> kind) const {
    for (const LayoutContract& contract : contracts_) {
        if (contract.file != file) continue;
        for (const LayoutContractElement& element : contract.elements) {
            if (element.id == id && (!kind || element.kind == *kind)) return true;
        }
    }
    return false;
}

void setLayoutFetchObserver(LayoutFetchObserver observer) { fetchObserver() = std::move(observer); }

void reportLayoutFetch(std::string_view file, std::string_view id, std::optional<WidgetType> kind) {
    if (file.empty()) return;
    if (const LayoutFetchObserver& observer = fetchObserver()) observer(file, id, kind);
}

}  // namespace gui
