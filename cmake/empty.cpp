// Placeholder so an empty module still forms a library.
