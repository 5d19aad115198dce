// Every test of this binary fails a panel that fetches a widget its layout contract lacks.

#include "support/layout_contract_check.h"
#include "assembling/registration.h"
#include "gui/layout/layout_contract.h"
#include "visual/visual_layout_contracts.h"

namespace {

[[maybe_unused]] testing::Environment* const kMontageLayoutContractCheck = testing::AddGlobalTestEnvironment(
    new test_support::LayoutContractCheck([](gui::LayoutContracts& contracts) {
        gui::registerToolkitLayoutContracts(contracts);
        assembling::registerLayoutContracts(contracts);
        // The text strip's panel loads the overlay text layout of the visual library.
        visual::registerVisualLayoutContracts(contracts);
    }));

}  // namespace
