#pragma once

#include <cstdint>

#include "document/ShapeFileField.h"

class GeometryCache;
class ParticleSource;

// The editor of a particle source's type: the four unit solids, an object's vertices or
// faces (with the object's file and its point or polygon count) or a bitmap of the scene
// (with a choice among the scene's images and the image's rows and columns).
class SourceShapeField : public ShapeFileField {
public:
    explicit SourceShapeField(Control* sheet);

    // A bitmap chosen runs OnBitmapChosen; the rest as the base.
    int32_t Handle(const Message& message) override;
    // The cache the source loads its data from; null unbinds.
    virtual void Bind(ParticleSource* source, GeometryCache* cache);
    void Refresh() override;
    void Browse() override;
    void Layout(Size size) override;
    void OnTypeChosen() override;
    // Loads the chosen image; its name labels the choice when it loaded.
    virtual void OnBitmapChosen();

    ParticleSource* BoundSource() const { return source_; }
    ChoiceButton* BitmapChoice() const { return bitmapChoice_; }

private:
    void ShowTypeControls();
    void ShowBitmapChoice(bool shown);
    void UpdateInfo();

    ParticleSource* source_ = nullptr;
    GeometryCache* cache_ = nullptr;
    ChoiceButton* bitmapChoice_ = nullptr;  // a child while the type is Bitmap
};
