// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Module1.h"
#include "framework/TextStreams.h"
#include "store/DataFolder.h"

namespace Module1 {

void CheckFolder()
{
    const fw::FolderItemPtr folder = store::dataFolder();
    // An existing data folder is left as it is, even without its index.
    if (!folder || folder->Exists())
        return;
    if (!folder->CreateAsFolder())
        return;
    const fw::FolderItemPtr index = folder->Child(QStringLiteral("testindex.txt"));
    if (!index || index->Exists())
        return;
    if (std::unique_ptr<fw::TextOutputStream> out = index->CreateTextFile()) {
        out->Write(QStringLiteral("Bridge Bids"));
        out->Close();
    }
}

} // namespace Module1
