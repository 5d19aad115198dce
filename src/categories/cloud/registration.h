#pragma once
// Registers the cloud category (the login card or the account dashboard).

namespace categories::cloud {

void registerCategories();

}  // namespace categories::cloud
