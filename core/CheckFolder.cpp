// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Module1.h"
#include "framework/StagedFolder.h"
#include "framework/TextStreams.h"
#include "store/DataFolder.h"

namespace Module1 {

void (*FirstRunStep)(FirstRunStepDone step) = nullptr;

namespace {

void stepDone(FirstRunStepDone step)
{
    if (FirstRunStep)
        FirstRunStep(step);
}

} // namespace

void CheckFolder()
{
    const fw::FolderItemPtr folder = store::dataFolder();
    // An existing data folder is left as it is, even without its index.
    if (!folder || folder->Exists())
        return;
    // The folder appears with its index or not at all, so a first run that dies or finds
    // the disk full is done again at the next start.
    fw::StagedFolder staged(folder);
    if (!staged.Folder())
        return;
    stepDone(FirstRunStepDone::FolderMade);
    const fw::FolderItemPtr index = staged.Folder()->Child(QStringLiteral("testindex.txt"));
    std::unique_ptr<fw::TextOutputStream> out = index ? index->CreateTextFile() : nullptr;
    if (!out)
        return;
    out->Write(QStringLiteral("Bridge Bids"));
    stepDone(FirstRunStepDone::IndexWritten);
    if (!out->Close())
        return;
    stepDone(FirstRunStepDone::IndexClosed);
    if (staged.Commit())
        stepDone(FirstRunStepDone::FolderInPlace);
}

} // namespace Module1
