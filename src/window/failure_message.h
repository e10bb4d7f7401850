#pragma once

#include <QString>
#include <exception>

namespace hakohige {

// The one Japanese message for whatever a load, an export or a print met on
// its way: a workbook fault as japanese_message() words it, running out of
// memory, or anything else. One line; it says what to do next.
QString failure_message(const std::exception_ptr& failure);

// The two class entries of the horizontal box plot's histogram.
enum class ClassEntry { Width, Start };

// What is wrong with the text typed into a class entry, and what to type.
QString class_entry_message(ClassEntry entry, const QString& typed);

}  // namespace hakohige
