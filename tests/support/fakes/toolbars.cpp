#include "support/fakes/toolbars.h"

#include <string_view>

#include "korv/format.h"
#include "korv/storage.h"

namespace test {
namespace {

ToolbarUi* g_ui = nullptr;

constexpr const char* kItemKinds[] = {
    "BUTTON",          "TOGGLE",
    "SEPARATOR",       "EDIT",
    "COMBOBOX",        "COMBODROPDOWN",
    "OPTIONMENU",      "SLIDER",
    "COLORTOOL",       "COMPONENT",
    "BEGIN_CASCADE",   "BEGIN_DROPDOWN",
    "BEGIN_GROUP",     "BEGIN_GALLERY",
    "CONTEXT_CASCADE", "CONTEXT_DROPDOWN",
    "CONTEXT_GROUP",   "BEGIN_RECENTLY_USED",
    "CASCADE",         "DROPDOWN",
    "GROUP",           "GALLERY",
    "DYNAMIC_CASCADE", "DYNAMIC_DROPDOWN",
    "DYNAMIC_GROUP",   "DYNAMIC_GALLERY",
};

std::string Leaf(const char* path) {
  if (path == nullptr) return "(null)";
  const std::string_view text = path;
  return std::string(text.substr(text.find_last_of('/') + 1));
}

/// How the calls name a toolbar: its title, else its container's name, else its file.
std::string NameOf(const TBR__toolbar_s* toolbar) {
  if (toolbar->title != nullptr) return toolbar->title;
  if (toolbar->container != nullptr && toolbar->container->name != nullptr) {
    return "[" + std::string(toolbar->container->name) + "]";
  }
  return Leaf(toolbar->file_name);
}

void Record(std::string call) { g_ui->calls.push_back(std::move(call)); }

void* ValueOf(const char* name) {
  const auto found = g_ui->values.find(name != nullptr ? name : "");
  return found != g_ui->values.end() ? found->second : nullptr;
}

TBR_registered_functions_t Functions() {
  return {
      .register_edit = [](int id, TBR__item_s* item,
                          TBR__toolbar_s*) { Record(Zanth::Format("edit %s %d", item->name, id)); },
      .edit_value = ValueOf,
      .edit_id =
          [](const char* name, int* id) {
            const auto found = g_ui->editIds.find(name);
            if (found == g_ui->editIds.end()) return false;
            *id = found->second;
            return true;
          },
      .combobox_value = ValueOf,
      .combodropdown_value = ValueOf,
      .optionmenu_value = ValueOf,
      .new_toolbar_done = [](TBR__toolbar_s* toolbar) { Record("new " + NameOf(toolbar)); },
      .context_toolbar_done =
          [](TBR__toolbar_s* toolbar, bool flag, const char* tool) {
            Record(Zanth::Format("context %s %d %s", NameOf(toolbar), flag, tool));
          },
      .toolbar_done = [](TBR__toolbar_s* toolbar) { Record("done " + NameOf(toolbar)); },
      .discard_toolbar =
          [](TBR__toolbar_s* toolbar) {
            Record("discard " + NameOf(toolbar));
            FreeToolbar(toolbar);
          },
      .discard_existing_toolbar =
          [](TBR__toolbar_s* toolbar, int zero) {
            Record(Zanth::Format("discard existing %s %d", NameOf(toolbar), zero));
          },
      .discard_item =
          [](TBR__item_s* item, TBR__toolbar_s*) {
            Record(Zanth::Format("discard item %s", item->name));
            FreeItem(item);
          },
      .dock =
          [](TBR__toolbar_s* toolbar, TBR__line_reader_t*) {
            Record("dock " + NameOf(toolbar));
            return g_ui->dockAnswer;
          },
      .localize = [](const char*, const char* key, const char*) -> const char* {
        const auto found = g_ui->offered.find(key);
        return found != g_ui->offered.end() ? found->second.c_str() : nullptr;
      },
  };
}

bool HasActionBlock(TBR__item_type_t kind) {
  return kind == TBR__BUTTON || kind == TBR__TOGGLE ||
         (kind >= TBR__CASCADE && kind <= TBR__GALLERY);
}

bool HasContainerBlock(TBR__item_type_t kind) {
  return kind >= TBR__BEGIN_CASCADE && kind <= TBR__BEGIN_RECENTLY_USED;
}

void Field(std::string& line, const char* name, const char* text) {
  if (text != nullptr) line += Zanth::Format(" %s=\"%s\"", name, text);
}

void Field(std::string& line, const char* name, long value, long usual = 0) {
  if (value != usual) line += Zanth::Format(" %s=%ld", name, value);
}

void DescribeBlock(std::string& line, const TBR__toolbar_s* toolbar) {
  const TBR__deftype_data_u data = toolbar->deftype_data;
  if (data.any == nullptr) return;
  Field(line, "columns", data.cascade->columns);
  Field(line, "style", data.cascade->style);
  if (toolbar->deftype == TBR__DEF_GALLERY || toolbar->deftype == TBR__DEF_GALLERY_FILE ||
      toolbar->deftype == TBR__DEF_RECENTLY_USED) {
    Field(line, "ribbon_columns", data.gallery->columns_in_ribbon, -1);
    Field(line, "popup_columns", data.gallery->columns_in_popup);
    Field(line, "popup_rows", data.gallery->rows_in_popup);
    Field(line, "recently_used", data.gallery->has_recently_used);
    Field(line, "items_shown", data.gallery->number_of_items);
  }
}

void Describe(std::string& out, const TBR__toolbar_s* toolbar, int depth);

void Describe(std::string& out, const TBR__item_s* item, int depth) {
  std::string line(2 * depth, ' ');
  line += kItemKinds[item->kind];
  if (item->name != nullptr) line += Zanth::Format(" \"%s\"", item->name);
  Field(line, "label", item->label);
  Field(line, "bitmap", item->bitmap);
  Field(line, "bitmap_options", item->bitmap_options);
  Field(line, "message", item->message);
  Field(line, "flags", item->flags);
  Field(line, "style", item->style);
  Field(line, "ribbon", item->ribbon_style, TBR__DEFAULT_RIBBON_STYLE);
  if (item->collapsed == 0) line += " expanded";
  Field(line, "origin", item->origin);
  if (item->directory != nullptr) line += " directory=" + Leaf(item->directory);
  const TBR__toolbar_s* nested = nullptr;
  if (HasActionBlock(item->kind)) {
    const TBR__action_data_s* action = item->data.action;
    Field(line, "action", action->action);
    Field(line, "parameters", action->parameters);
    line += Zanth::Format(" binding=%d/%d", action->binding_class, action->binding_code);
    if (const TBR__on_off_list_s* list = action->on_off) {
      for (int i = 0; i <= list->last; ++i) {
        line += Zanth::Format(" %s:%s", list->states[i] != 0 ? "ON" : "OFF", list->names[i]);
      }
    }
  } else if (item->kind == TBR__EDIT) {
    Field(line, "id", item->data.edit->id, -1);
    if (item->data.edit->value != nullptr) line += " valued";
  } else if (item->kind == TBR__COMBOBOX || item->kind == TBR__COMBODROPDOWN) {
    if (item->data.value->value != nullptr) line += " valued";
  } else if (item->kind == TBR__OPTIONMENU) {
    if (item->data.container->value != nullptr) line += " valued";
  } else if (HasContainerBlock(item->kind)) {
    const TBR__container_data_s* container = item->data.container;
    if (container->first_command != nullptr) {
      line += Zanth::Format(" first=\"%s\"", container->first_command->name);
    }
    nested = container->toolbar;
  }
  out += line + "\n";
  if (nested != nullptr) Describe(out, nested, depth + 1);
}

void Describe(std::string& out, const TBR__toolbar_s* toolbar, int depth) {
  std::string line(2 * depth, ' ');
  line += Zanth::Format("toolbar %d of %s", static_cast<int>(toolbar->deftype),
                        Leaf(toolbar->file_name));
  Field(line, "title", toolbar->title);
  Field(line, "bitmap", toolbar->bitmap);
  Field(line, "message", toolbar->message);
  Field(line, "version", toolbar->version);
  Field(line, "flags", toolbar->flags);
  Field(line, "origin", toolbar->origin_flags);
  Field(line, "nested", toolbar->nested);
  Field(line, "category", toolbar->category);
  Field(line, "target", toolbar->attachment_target);
  Field(line, "context_title", toolbar->context_title);
  Field(line, "tool", toolbar->context_tool_name);
  DescribeBlock(line, toolbar);
  line += Zanth::Format(" items=%d", toolbar->item_count);
  out += line + "\n";
  for (const TBR__item_s* item = toolbar->first_item; item != nullptr; item = item->next) {
    Describe(out, item, depth + 1);
  }
}

}  // namespace

ToolbarUi::ToolbarUi() : functions(Functions()) { g_ui = this; }

ToolbarUi::~ToolbarUi() { g_ui = nullptr; }

void FreeItem(TBR__item_s* item) {
  for (char* text : {item->name, item->label, item->bitmap, item->message, item->directory}) {
    SM_free(text);
  }
  if (HasActionBlock(item->kind)) {
    TBR__action_data_s* action = item->data.action;
    SM_free(action->action);
    SM_free(action->parameters);
    if (TBR__on_off_list_s* list = action->on_off) {
      SM_free_texts(list->last + 1, list->names);
      SM_free(list->states);
      SM_free(list);
    }
  } else if (HasContainerBlock(item->kind) && item->data.container->toolbar != nullptr) {
    FreeToolbar(item->data.container->toolbar);
  }
  SM_free(item->data.any);
  SM_free(item);
}

void FreeToolbar(TBR__toolbar_s* toolbar) {
  for (TBR__item_s* item = toolbar->first_item; item != nullptr;) {
    TBR__item_s* next = item->next;
    FreeItem(item);
    item = next;
  }
  for (char* text :
       {toolbar->title, toolbar->bitmap, toolbar->message, toolbar->file_name, toolbar->category,
        toolbar->attachment_target, toolbar->context_title, toolbar->context_tool_name}) {
    SM_free(text);
  }
  TBR__deallocate_toolbar_subdata(toolbar);
  SM_free(toolbar);
}

std::string DescribeToolbar(const TBR__toolbar_s* toolbar) {
  std::string out;
  if (toolbar != nullptr) Describe(out, toolbar, 0);
  return out;
}

}  // namespace test
