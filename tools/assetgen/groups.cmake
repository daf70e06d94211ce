# Asset groups: asset_group(name sources...) reruns `assetgen <build> name` when they change.
asset_group(ui tools/assetgen/ui.cpp)
