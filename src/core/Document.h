#pragma once

// An opened image and the tables read from it. The core knows no feature:
// each feature keeps its parsed table here under its own type, so the
// editor and the batch tool hold one document instead of feature state on
// the image.

#include <any>
#include <map>
#include <typeindex>
#include <utility>

#include "FlashImage.h"

namespace kestrix {

class Document {
 public:
  Document() = default;
  explicit Document(FlashImage opened) : image(std::move(opened)) {}

  FlashImage image;

  // A document of image with copies of other's tables: trying a write-back
  // this way costs in proportion to the tables, not to the image.
  static Document WithTablesOf(const Document& other, FlashImage image) {
    Document document(std::move(image));
    document.tables_ = other.tables_;
    return document;
  }
  // Takes other's tables in place of these; the image stays.
  void TakeTablesOf(Document&& other) { tables_ = std::move(other.tables_); }

  // The table of type Table, nullptr while none is held.
  template <typename Table>
  Table* Find() {
    const auto found = tables_.find(typeid(Table));
    return found == tables_.end() ? nullptr : std::any_cast<Table>(&found->second);
  }
  template <typename Table>
  const Table* Find() const {
    const auto found = tables_.find(typeid(Table));
    return found == tables_.end() ? nullptr : std::any_cast<Table>(&found->second);
  }

  // Holds table, replacing one of the same type.
  template <typename Table>
  Table& Hold(Table table) {
    std::any& slot = tables_[typeid(Table)];
    slot = std::move(table);
    return *std::any_cast<Table>(&slot);
  }

  template <typename Table>
  void Drop() {
    tables_.erase(typeid(Table));
  }

 private:
  std::map<std::type_index, std::any> tables_;
};

}  // namespace kestrix
