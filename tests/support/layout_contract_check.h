#pragma once
// Makes the layout contracts bind in tests: once installed, a fetch from a layout file that its
// contracts do not declare (id and kind), or from a shipped layout that has no contract at all,
// fails the running test. Each test binary that builds screens installs it for the whole run with
// the contracts of the libraries it links (LayoutContractCheck, a global test environment).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "gui/layout/layout_contract.h"
#include "gui/widget_type.h"
#include "support/test_paths.h"

namespace test_support {

// Whether the file is one of the layouts the program ships (resources/ of the source tree).
inline bool isShippedLayout(std::string_view file) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(test_paths::sourceDir()) / "resources" / file, error);
}

// The failure a fetch earns, if any.
inline std::optional<std::string> contractViolation(const gui::LayoutContracts& contracts, std::string_view file,
                                                    std::string_view id, std::optional<gui::WidgetType> kind) {
    const std::string what = kind ? std::string(gui::widgetTypeName(*kind)) + " \"" + std::string(id) + "\""
                                  : "\"" + std::string(id) + "\"";
    if (!contracts.covers(file)) {
        if (!isShippedLayout(file)) return std::nullopt;
        return std::string(file) + ": fetched " + what + ", but no layout contract names this file";
    }
    if (contracts.declares(file, id, kind)) return std::nullopt;
    return std::string(file) + ": fetched " + what + ", which its layout contract does not declare";
}

// Installs the check against `contracts`, which must outlive it.
inline void installLayoutContractCheck(const gui::LayoutContracts& contracts) {
    gui::setLayoutFetchObserver(
        [&contracts](std::string_view file, std::string_view id, std::optional<gui::WidgetType> kind) {
            if (std::optional<std::string> violation = contractViolation(contracts, file, id, kind))
                ADD_FAILURE() << *violation;
        });
}

// The registry the check of this binary uses (filled by its LayoutContractCheck).
inline gui::LayoutContracts& checkedLayoutContracts() {
    static gui::LayoutContracts contracts;
    return contracts;
}

// Checks against other contracts while it lives, then against the binary's again.
class ScopedLayoutContracts {
public:
    explicit ScopedLayoutContracts(const gui::LayoutContracts& contracts) { installLayoutContractCheck(contracts); }
    ~ScopedLayoutContracts() { installLayoutContractCheck(checkedLayoutContracts()); }
    ScopedLayoutContracts(const ScopedLayoutContracts&) = delete;
    ScopedLayoutContracts& operator=(const ScopedLayoutContracts&) = delete;
};

class LayoutContractCheck : public testing::Environment {
public:
    // `registerAll` adds the contracts of the libraries the binary links.
    explicit LayoutContractCheck(std::function<void(gui::LayoutContracts&)> registerAll)
        : registerAll_(std::move(registerAll)) {}

    void SetUp() override {
        gui::LayoutContracts& contracts = checkedLayoutContracts();
        contracts = {};
        registerAll_(contracts);
        installLayoutContractCheck(contracts);
    }
    void TearDown() override { gui::setLayoutFetchObserver({}); }

private:
    std::function<void(gui::LayoutContracts&)> registerAll_;
};

}  // namespace test_support
