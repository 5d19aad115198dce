#pragma once
// The base of every category object: the screen a program window shows between two switches.
// A category builds its widgets into the program's panels when it is made and leaves them to the
// next switch, which recreates the panels.

#include <string>

#include "app/categories/category_type.h"

namespace app {

class Category {
public:
    explicit Category(CategoryType type) : type_(type) {}
    virtual ~Category() = default;
    Category(const Category&) = delete;
    Category& operator=(const Category&) = delete;

    CategoryType type() const { return type_; }
    // What leaving the category would lose; empty when nothing.
    virtual std::string exitQuestion() const { return {}; }

private:
    CategoryType type_;
};

}  // namespace app
