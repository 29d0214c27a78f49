#pragma once
// What both shop tabs share: their cards are built once, one after another in catalogue order,
// on the panel's first showing (without holding up the window) and then shown and hidden with
// the panel. A derived panel says which records it lists and how a card is made.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

template <class Card, class Record>
class ShopCardsPanel : public UIPanel {
 public:
  void Show() override {
    if (_initialized) {
      for (const auto& card : uiEntityShopCards)
        if (Card* live = card.Get()) live->Show();
    }
    UIPanel::Show();
    // Shown first: a card whose template is already loaded is built before the call returns.
    if (!_initialized && !_initRunning) InitShopCards();
  }

  void Hide() override {
    for (const auto& card : uiEntityShopCards)
      if (Card* live = card.Get()) live->Hide();
    UIPanel::Hide();
  }

  bool Initialized() const { return _initialized; }
  const std::vector<engine::Handle<Card>>& Cards() const { return uiEntityShopCards; }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_cardsRoot", &ShopCardsPanel::_cardsRoot);
  }

 protected:
  virtual std::vector<Record*> ListedRecords() const = 0;
  virtual engine::Task<Card*> CreateCard(Record* record, engine::Transform* parent) = 0;

 private:
  engine::Task<void> InitShopCards() {
    co_await engine::OwnedBy(this);  // the cards load across frames: stop if the panel goes
    _initRunning = true;
    const std::vector<Record*> records = ListedRecords();
    uiEntityShopCards.clear();
    uiEntityShopCards.reserve(records.size());
    engine::Transform* parent = _cardsRoot.Get() ? _cardsRoot.Get() : &this->transform();
    try {
      for (Record* record : records) {
        Card* card = co_await CreateCard(record, parent);
        uiEntityShopCards.emplace_back(card);
        // A hide while the cards were built leaves the new ones hidden with the panel.
        if (IsShowed()) card->Show();
        else card->Hide();
      }
    } catch (const std::exception& e) {
      engine::log::Error(std::string("[SHOP] The shop cards could not be built: ") + e.what());
    }
    _initRunning = false;
    _initialized = true;
  }

  engine::Handle<engine::Transform> _cardsRoot;
  std::vector<engine::Handle<Card>> uiEntityShopCards;
  bool _initialized = false;
  bool _initRunning = false;
};

}  // namespace bonebox
