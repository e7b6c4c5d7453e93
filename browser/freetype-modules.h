/* The FreeType modules the game's two faces need: TrueType and CFF outlines, drawn smooth
 * and hinted by their own hinters, as before. Bitmap, Type 1, PFR, Windows and SDF formats,
 * the automatic hinter (neither face asks for it) and the one-bit renderer (SDL_ttf draws every
 * line smooth) are left out of the page's code. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
/* EOF */
