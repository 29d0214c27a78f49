/*
 * Presents one chosen save and enters its location on request. Init and the load button both go
 * through LoadableRecord, which reads the record and looks its location up in the catalogue; the
 * button's visibility and the picture follow from that result. Show binds the button, and Hide
 * unbinds it and clears the display but keeps the chosen save, so Refresh can present it again.
 */
#include "game/saves/ui/UISavePreviewPanel.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/ui/EnterLocation.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {
namespace {

// An image shown as a raw texture is drawn with its first texture row at the top, while a texture
// made from an image keeps its first row at the bottom: the rows go in reversed, so that the
// picture stands upright.
engine::PixelImage RowsReversed(engine::PixelImage image) {
  // Length of one row in the pixel array: 4 pixels of 3 channels make 12 elements.
  const std::size_t row = static_cast<std::size_t>(image.width) * image.channels;
  // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, and row 2 stays. A
  // height of 0 or 1 swaps nothing.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.pixels.begin() + top * row, image.pixels.begin() + (top + 1) * row,
                     image.pixels.begin() + bottom * row);
  return image;
}

}  // namespace

void UISavePreviewPanel::Construct(IUIService* uiService, IGameplayTasksService*, IAnalyticsService*,
                                   LocationsService* locationsService, IStaticDataService* staticDataService) {
  _uiService = uiService;
  _locationsService = locationsService;
  _staticDataService = staticDataService;
}

void UISavePreviewPanel::Init(const LocationSaveFile& save) {
  // When Refresh calls, `save` refers to the object already held here, so this assigns it to
  // itself.
  _locationSave = save;
  items::SetText(_locationDescription, save.SaveName());
  engine::log::Info("TRY SAVE PREVIEW: " + save.SaveName());
  ClearPicture();
  // Cleared before LoadableRecord runs, because that call may set a new notice; the other order
  // would wipe out the reason.
  ShowNotice("");
  std::optional<LocationSaveData> record = LoadableRecord();
  items::SetShown(_loadLocationButton, record.has_value());
  if (record) ShowPicture(*record);
}

void UISavePreviewPanel::Refresh() {
  // Does nothing before the first Init; afterwards it reads the record again, so a changed file
  // shows its new state.
  if (_locationSave) Init(*_locationSave);
}

void UISavePreviewPanel::Show() {
  // Unbinding first keeps a second Show without a Hide between from binding the button twice.
  _buttons.UnbindAll();
  _buttons.Bind(_loadLocationButton, [this] { LoadLocationButtonClicked(_loadLocationButton.Get()); });
  UIPanel::Show();
}

void UISavePreviewPanel::Hide() {
  _buttons.UnbindAll();
  ClearPicture();
  items::SetText(_locationDescription, "");
  ShowNotice("");
  UIPanel::Hide();
}

// With no save chosen it returns none without a notice. A returned record guarantees that the
// static data service is present and that it knows the location, which ShowPicture relies on.
std::optional<LocationSaveData> UISavePreviewPanel::LoadableRecord() {
  if (!_locationSave) return std::nullopt;
  auto record = _locationSave->GetLocationSaveData();
  if (!record) {
    engine::log::Error("[SAVES] The save \"" + _locationSave->SaveName() + "\" is damaged: " + record.error());
    ShowNotice(kDamagedNotice);
    return std::nullopt;
  }
  // A missing static data service counts as an unknown location, as there is no catalogue to
  // confirm it.
  if (!_staticDataService || !_staticDataService->GetLocationData(record->LocationResourceID)) {
    engine::log::Warning("[SAVES] The save \"" + _locationSave->SaveName() + "\" is of the location \"" +
                         record->LocationResourceID + "\", which the game does not have");
    ShowNotice(kUnknownLocationNotice);
    return std::nullopt;
  }
  return std::move(record).value();
}

// Expects a record that LoadableRecord returned: the icon fallback at the end uses the catalogue
// entry without checking it again.
void UISavePreviewPanel::ShowPicture(const LocationSaveData& record) {
  engine::Image* image = _locationPreview.Get();
  if (!image) return;
  if (_locationSave->PreviewPicture()) {
    engine::log::Info("FOUND SAVE PREVIEW: " + _locationSave->PreviewPicture()->filename().string());
    if (std::optional<engine::PixelImage> picture = _locationSave->GetLocationPreviewTexture()) {
      if (auto texture = engine::Texture2D::FromImage(RowsReversed(std::move(*picture)), "SavePreview")) {
        // The panel takes hold of the texture before its handle goes to the image, so the texture
        // outlives this call while it is displayed.
        _previewTexture = std::move(texture).value();
        if (engine::Renderer* renderer = engine::Renderer::Current())
          image->SetTextureId(renderer->backend().TextureHandle(*_previewTexture));
        return;
      }
    }
  }
  // No picture, or one that cannot be shown: the location's own icon.
  image->SetSprite(_staticDataService->GetLocationData(record.LocationResourceID)->Icon);
}

void UISavePreviewPanel::ClearPicture() {
  if (engine::Image* image = _locationPreview.Get()) {
    // The image drops the handle first, so it no longer refers to the texture when the panel
    // releases it below.
    image->SetTextureId(0);
    image->SetSprite("");
  }
  _previewTexture.reset();
}

void UISavePreviewPanel::ShowNotice(const std::string& text) {
  items::SetText(_notice, text);
  items::SetShown(_notice, !text.empty());
}

bool UISavePreviewPanel::LoadLocationButtonClicked(UIButton*) {
  // Read again: the file may have changed since it was chosen.
  std::optional<LocationSaveData> record = LoadableRecord();
  if (!record) {
    // LoadableRecord has already put the reason on the notice; hiding the button stops further
    // tries on this save.
    items::SetShown(_loadLocationButton, false);
    return false;
  }
  if (!_uiService || !_locationsService) return false;
  engine::log::Info("[SAVES] Loading the save \"" + _locationSave->SaveName() + "\" of " + record->LocationResourceID);
  // Copied out because the next statement moves the record, and the order in which a call's
  // arguments are evaluated is not fixed.
  const std::string locationID = record->LocationResourceID;
  EnterLocation(_uiService, _locationsService, locationID, std::make_shared<LocationSaveData>(std::move(*record)));
  return true;
}

ENGINE_REGISTER_COMPONENT(UISavePreviewPanel, "bonebox.UISavePreviewPanel")

}  // namespace bonebox
