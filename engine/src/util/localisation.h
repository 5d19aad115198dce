#pragma once
// The language tables: localisation keys ("MENU_BAR.OPTION.OPEN_WORKSPACE") turned into texts of
// the current language.
//
// Up to three JSON documents from the resource archive are consulted in order: the chosen
// language ("lang/{code}.json"), its machine-translated complement
// ("lang_machine_translated/{code}.json") and the fallback language. A key found nowhere is
// shown as the key itself. Used on the main thread only.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"

namespace ojson {
class Object;
}

class Localisation {
    struct State;
    // Declared before the signal: members are destroyed in reverse order, so the signal detaches
    // its listeners first and the documents go after it.
    uniqptr<State> state_;

public:
    Localisation();
    ~Localisation();
    Localisation(const Localisation&) = delete;
    Localisation& operator=(const Localisation&) = delete;

    // Loads a language as the chosen one (with its complement) or as the fallback. A missing
    // file keeps the languages loaded before ("File not found"); a file that is not a JSON
    // object leaves the language it was replacing unusable ("Invalid JSON", or "JSON parse
    // error" when parsing raised). Listeners of languageChanged hear every successful load and
    // every load whose file is missing.
    bool loadLanguage(const char* code, bool asFallback);

    // The key's text in the first document that has it.
    Optional<std::string> find(std::string_view key) const;

    // The text with every "${KEY}" replaced by the key's translation (or by KEY when it is found
    // nowhere); a text without placeholders is itself a key. Inserted texts are not scanned.
    std::string translate(std::string_view text) const;

    // The translation of `key` split at "|" into three forms, chosen by the count: 1 the first,
    // 2 to 4 the second, any other count the third. A translation without exactly three forms
    // gives the key itself.
    std::string translatePlural(std::string_view key, u32 count) const;

    // The string member that the dotted key names in one document; empty for a null object.
    static Optional<std::string> lookup(const ojson::Object* object, std::string_view key);

    // "" after a successful load, else "File not found", "Invalid JSON" or "JSON parse error".
    std::string_view lastError() const;

    // From now on every lookup answers with the key itself (for finding texts in the GUI).
    void showKeys();

    Signal<> languageChanged;
};
