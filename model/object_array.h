// object_array.h -- the owning, ordered array of heap objects used by models, ships and their sparks
#pragma once

#include <memory>
#include <vector>

template <typename T>
using ObjectArray = std::vector<std::unique_ptr<T>>;
