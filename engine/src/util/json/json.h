#pragma once
// The whole JSON document model: values, containers, text form and MessagePack form.

#include "util/json/array.h"
#include "util/json/msgpack.h"
#include "util/json/object.h"
#include "util/json/text.h"
#include "util/json/value.h"
