#pragma once

#include <QWidget>
#include <optional>

#include "presenter/pictures.h"

class QLabel;

namespace ui {

// One picture, «Было» or «Станет»: the pictures presenter's shapes, the
// scene's look as scene/shapes.h describes it, scaled to fit. A click says
// which row it picks.
class ScenePicture : public QWidget {
  Q_OBJECT

 public:
  ScenePicture(const presenter::Pictures& pictures, scene::Version version, QWidget* parent);

  // Where a canvas point is drawn in the widget.
  QPointF WidgetPoint(double x, double y) const;
  // Says what is shown and what is highlighted, for screen readers; repaints.
  void Refresh();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void rowPicked(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Canvas units to widget pixels: the canvas scaled to fit, centred.
  QTransform CanvasToWidget() const;

  const presenter::Pictures& pictures_;
  scene::Version version_;
};

// The two pictures and the texture note, as the layout-file window puts them
// beside its table.
class ScenePane : public QWidget {
  Q_OBJECT

 public:
  ScenePane(const presenter::Preview& preview, QWidget* parent);

  // Shows the picked row's file with its element highlighted (the first file
  // when none is picked); call it after every change of the preview too.
  void Show(std::optional<presenter::RowRef> picked);

  const presenter::Pictures& pictures() const { return pictures_; }

 signals:
  void rowPicked(int row);

 private:
  presenter::Pictures pictures_;
  QLabel* file_ = nullptr;
  ScenePicture* before_ = nullptr;
  ScenePicture* after_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace ui
