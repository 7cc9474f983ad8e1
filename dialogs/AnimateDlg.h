// SPDX-License-Identifier: MIT
// The Animate dialog: an animation built from the window's picture, from one of the ready
// animations (growth, draw-on, zoom, morph) at a rate and size, played in a preview (Play,
// Pause, a slider over its frames), its keyframes listed to add the window's picture to, to
// reorder and to remove. It stays open beside the window, so that the window can be zoomed or
// changed between two keyframes; what it cannot do alone (take the window's picture, export)
// it asks for by its signals.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QImage>
#include <QSize>

#include "animation/Animation.h"
#include "views/PictureDescription.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class CAnimationPreview;
class CDrawingPool;

class CAnimateDlg : public QDialog {
    Q_OBJECT

public:
    // shown is the window's picture: the ready animations are made of it, at its size to begin
    // with. The preview draws on pPool (the program's pool when none is given).
    CAnimateDlg(QWidget* pParent, const CPictureDescription& shown, CDrawingPool* pPool = nullptr);

    // The animation as chosen: the keyframes listed, at the chosen size and rate.
    const CAnimation& Animation() const { return m_animation; }
    // The name of the ready animation chosen, as the renderer takes it ("growth").
    QString TemplateName() const;
    // Adds picture as the last keyframe, held and moved to as the one before it.
    void AddKeyframe(const CPictureDescription& picture);
    CAnimationPreview& Preview() const { return *m_pPreview; }

    // The controls, for tests that drive the dialog through its object.
    QComboBox* m_pTemplate;
    QSpinBox* m_pFps;
    QSpinBox* m_pWidth;
    QSpinBox* m_pHeight;
    QLabel* m_pPicture;
    QPushButton* m_pPlay;
    QPushButton* m_pPause;
    QSlider* m_pSlider;
    QLabel* m_pFrameText;
    QListWidget* m_pKeyframes;
    QPushButton* m_pAddShown;
    QPushButton* m_pMoveUp;
    QPushButton* m_pMoveDown;
    QPushButton* m_pRemove;
    QLabel* m_pSummary;
    QPushButton* m_pExport;
    QPushButton* m_pClose;

signals:
    // "Add Shown Picture": whoever opened the dialog answers with AddKeyframe.
    void AddShownPictureAsked();
    // "Export...": the animation as it is now to a file or a folder.
    void ExportAsked();

private:
    // The constructor's steps: the controls, a group each, the layout, their spoken names and
    // the signals.
    void CreateChoiceControls();
    void CreatePreviewControls();
    void CreateKeyframeControls();
    void CreateButtons();
    void LayOutControls();
    void NameControls();
    void ConnectControls();

    // The keyframes anew from the ready animation chosen, of the window's picture.
    void OnTemplateChanged();
    // The keyframe selected moved nBy places up (-1) or down (1).
    void OnMove(int nBy);
    void OnRemove();
    void OnFrameShown(std::int64_t nFrame, const QImage& image);
    // The animation made again of the keyframes at the size and rate chosen, the preview
    // showing nFrame of it and the list selecting nSelected.
    void Remake(std::int64_t nFrame, int nSelected);
    void FillKeyframeList(int nSelected);
    void UpdateButtons();
    void ShowImage();

    CPictureDescription m_shown;
    // The keyframes as made or added, each at the size of its own picture; the animation is
    // these fitted to the size chosen, so that changing the size back and forth loses nothing.
    CAnimation m_keys;
    CAnimation m_animation;
    CAnimationPreview* m_pPreview;
    QImage m_image; // the frame shown, as drawn
};
