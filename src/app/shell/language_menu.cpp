#include "app/shell/language_menu.h"

#include <fmt/format.h>

#include "app/program.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "util/json/json.h"
#include "util/json/text.h"

namespace app {

std::string_view LanguageMenuModel::codeFor(u32 id) const {
    // Unsigned: ids below 100 wrap around and land out of range like the headers.
    const u32 index = id - kFirstLanguage;
    return index < codes.size() ? std::string_view(codes[index]) : std::string_view();
}

LanguageMenuModel buildLanguageMenu(std::string_view listJson, Func<std::string(std::string_view)> translate) {
    LanguageMenuModel model;
    model.rows.push_back({LanguageMenuRow::Kind::Header, LanguageMenuModel::kFinishedHeader, "LANGUAGE.FINISHED_TRANSLATIONS", {}});
    ojson::ValuePtr document = ojson::parse(listJson);
    const ojson::Array* list = document ? document->asArray() : nullptr;
    if (!list) return model;
    for (const ojson::ValuePtr& element : list->payload()) {
        const ojson::Object* entry = element ? element->asObject() : nullptr;
        if (!entry) continue;
        const ojson::Value* inProgress = entry->find("in_progress");
        if (inProgress && inProgress->asBoolean()) {
            model.rows.push_back({LanguageMenuRow::Kind::Separator, 0, {}, {}});
            model.rows.push_back({LanguageMenuRow::Kind::Header, LanguageMenuModel::kMachineHeader, "LANGUAGE.MACHINE_TRANSLATED", {}});
        }
        const ojson::Value* key = entry->find("translation");
        const ojson::Value* file = entry->find("file");
        const ojson::String* keyText = key ? key->asString() : nullptr;
        const ojson::String* code = file ? file->asString() : nullptr;
        if (!keyText || !code) continue;
        const ojson::Value* icon = entry->find("icon");
        const ojson::String* iconText = icon ? icon->asString() : nullptr;
        const u32 id = LanguageMenuModel::kFirstLanguage + static_cast<u32>(model.codes.size());
        model.rows.push_back({LanguageMenuRow::Kind::Language, id,
                              fmt::format("[{}] {}", code->payload(), translate ? translate(keyText->payload()) : keyText->payload()),
                              iconText ? iconText->payload() : std::string()});
        model.codes.push_back(code->payload());
    }
    return model;
}

std::string languageFlagPath(std::string_view code) { return fmt::format("icons/flags/{}.webp", code); }

void LanguageButton::init(Program& program, gui::Button& button) {
    program_ = &program;
    button_ = &button;
    updateFlag();
    button.setOnClick(watchers_, [this] {
        showMenu();
        updateFlag();
    });
}

void LanguageButton::updateFlag() {
    if (!button_ || !program_) return;
    button_->setIcon(languageFlagPath(program_->languageCode()), 0.72f);
}

void LanguageButton::showMenu() {
    gui::Root* root = button_ ? button_->root.get() : nullptr;
    if (!root) return;
    const std::optional<std::string> list = root->readResource("lang_list.json");
    auto model = std::make_shared<LanguageMenuModel>(buildLanguageMenu(
        list ? *list : std::string("[]"), [this](std::string_view key) { return program_->translate(key); }));
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(menu_, *button_, std::nullopt);
    for (const LanguageMenuRow& row : model->rows) {
        switch (row.kind) {
            case LanguageMenuRow::Kind::Separator: menu->addSeparator(); break;
            case LanguageMenuRow::Kind::Header: menu->addButton(row.id, row.text, true, {}); break;
            case LanguageMenuRow::Kind::Language: {
                // The rows carry their texts; the list's optional row icons are not shown.
                menu->addButton(row.id, row.text, false, {});
                break;
            }
        }
    }
    menu->setOnSubmit(watchers_, [this, model](u32 id) {
        const std::string_view code = model->codeFor(id);
        if (code.empty()) return;
        program_->setLanguage(code);
        updateFlag();
    });
}

}  // namespace app
