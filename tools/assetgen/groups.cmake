# Asset groups: asset_group(name sources...) reruns `assetgen <build> name` when they change.
asset_group(ui tools/assetgen/ui.cpp)
asset_group(stones tools/assetgen/stones.cpp tools/assetgen/artkit.cpp tools/assetgen/artkit.h)
asset_group(effects tools/assetgen/effects.cpp tools/assetgen/artkit.cpp tools/assetgen/artkit.h)
