// The program's key codes to and from SDL's scancodes, keycodes and mouse buttons.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "util/sdl/keys.h"
#include "util/sdl/video.h"

namespace {

TEST(KeyConversions, ScancodesAreTheUsPositions) {
    const std::pair<u8, SDL_Scancode> table[] = {
        {0, SDL_SCANCODE_UNKNOWN},   {1, SDL_SCANCODE_ESCAPE},   {2, SDL_SCANCODE_F1},
        {13, SDL_SCANCODE_F12},      {14, SDL_SCANCODE_0},       {15, SDL_SCANCODE_1},
        {23, SDL_SCANCODE_9},        {24, SDL_SCANCODE_MINUS},   {26, SDL_SCANCODE_BACKSPACE},
        {27, SDL_SCANCODE_Q},        {36, SDL_SCANCODE_P},       {37, SDL_SCANCODE_A},
        {45, SDL_SCANCODE_L},        {46, SDL_SCANCODE_Z},       {52, SDL_SCANCODE_M},
        {54, SDL_SCANCODE_PERIOD},   {56, SDL_SCANCODE_BACKSLASH}, {58, SDL_SCANCODE_RETURN},
        {59, SDL_SCANCODE_UP},       {62, SDL_SCANCODE_RIGHT},   {64, SDL_SCANCODE_DELETE},
        {68, SDL_SCANCODE_PAGEDOWN}, {69, SDL_SCANCODE_TAB},     {71, SDL_SCANCODE_APOSTROPHE},
        {72, SDL_SCANCODE_LSHIFT},   {73, SDL_SCANCODE_LCTRL},   {74, SDL_SCANCODE_LGUI},
        {75, SDL_SCANCODE_UNKNOWN},  {255, SDL_SCANCODE_UNKNOWN},
    };
    for (const auto& [key, scancode] : table) EXPECT_EQ(keyToScancode(key), scancode) << int(key);
}

TEST(KeyConversions, KeycodesGiveTheKeyOfTheSameNameAndNothingElse) {
    const std::pair<SDL_Keycode, u8> table[] = {
        {SDLK_ESCAPE, 1},   {SDLK_F1, 2},         {SDLK_F12, 13},      {SDLK_0, 14},        {SDLK_9, 23},
        {SDLK_MINUS, 24},   {SDLK_EQUALS, 25},    {SDLK_BACKSPACE, 26}, {SDLK_q, 27},       {SDLK_a, 37},
        {SDLK_m, 52},       {SDLK_COMMA, 53},     {SDLK_PERIOD, 54},   {SDLK_SLASH, 55},    {SDLK_BACKSLASH, 56},
        {SDLK_SPACE, 57},   {SDLK_RETURN, 58},    {SDLK_UP, 59},       {SDLK_RIGHT, 62},    {SDLK_INSERT, 63},
        {SDLK_DELETE, 64},  {SDLK_HOME, 65},      {SDLK_PAGEDOWN, 68}, {SDLK_TAB, 69},      {SDLK_SEMICOLON, 70},
        {SDLK_QUOTE, 71},
        // Upper-case letters, the keypad, modifiers and media keys have no key.
        {'A', 0},           {SDLK_KP_1, 0},       {SDLK_KP_ENTER, 0},  {SDLK_LSHIFT, 0},    {SDLK_RCTRL, 0},
        {SDLK_LGUI, 0},     {SDLK_AUDIOPLAY, 0},  {SDLK_UNKNOWN, 0},   {'#', 0},
    };
    for (const auto& [keycode, key] : table) EXPECT_EQ(keyFromKeycode(keycode), key) << keycode;
}

TEST(KeyConversions, MouseButtonsKeepLeftMiddleRight) {
    const std::pair<u8, u8> table[] = {
        {SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_RIGHT, 3},
        {SDL_BUTTON_X1, 0},   {SDL_BUTTON_X2, 0},     {0, 0},
    };
    for (const auto& [button, expected] : table) EXPECT_EQ(mouseButtonFromSdl(button), expected) << int(button);
}

// SDL's dummy video driver keeps the default (US) layout, on which every key is found at its
// own position: the scancode table and the keycode mapping agree key for key.
TEST(KeyConversions, OnAUsLayoutEveryNamedKeyIsAtItsOwnPosition) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const bool started = !sdl::isVideoInitialized();
    if (started) sdl::initVideo();
    for (u8 key = 1; key <= 71; ++key) EXPECT_EQ(keyAtPosition(key), key) << int(key);
    // Unknown and the modifiers produce no key of their own.
    for (const u8 key : {0, 72, 73, 74, 75}) EXPECT_EQ(keyAtPosition(key), 0) << int(key);
    if (started) sdl::quitVideo();
}

}  // namespace
